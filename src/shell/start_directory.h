// The current drive and directory the program found at start, for reading relative paths
// and for putting back at the end.
#pragma once

// Sets runState.startDirectory to the current drive and directory ("C:\WORK", "C:\"), and
// records every drive's current directory for the drive entries (NormalisePaths). False
// when the start directory does not fit 255 characters; it is then left empty.
bool ReadStartDirectory();
