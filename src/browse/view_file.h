// Showing a file as text, page by page.
#pragma once

#include "host/text.h"

// fullName is the directory path and the file's name. Leaves the viewport set to the whole
// screen; the caller saves and restores the screen around it.
void ViewFile(const Text& fullName);
