// The DOS error box with retry or abort, the Esc poll between files, and the
// "operation aborted" message.
#pragma once

#include "host/text.h"

void ShowErrorScreen(int code, bool& retry);
bool EscapePressed();
void ReportAborted(const Text& name);
