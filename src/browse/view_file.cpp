#include "browse/view_file.h"

// The viewer comes with the tag selector.
void ViewFile(const Text&) {}
