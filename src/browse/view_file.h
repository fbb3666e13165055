// Showing a file as text, page by page.
#pragma once

#include "host/text.h"

// fullName is the directory path and the file's name. Leaves the viewport set to the whole
// screen; the caller saves and restores the screen around it.
void ViewFile(const Text& fullName);

// The viewer's answer for a file whose full name is longer than the program's strings
// hold: such a name is never opened shortened. Shows name (the file's own name) on the
// frame, "UNABLE TO OPEN FILE" and waits for a key, as for any file that cannot be opened.
void ViewUnopenableFile(const Text& name);
