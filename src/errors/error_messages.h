// The messages the error box knows, and how each is presented.
#pragma once

enum ErrorKind {
    ErrorReport,   // shown; the user can only acknowledge
    ErrorRetry,    // shown with the retry prompt; the user chooses
    ErrorUnshown,  // not shown in the box
};

struct ErrorMessage {
    int code;
    const char* text;
    ErrorKind kind;
    int column;  // where the text starts in the box; 0 for the unshown kind
};

// The entry for code, or nullptr when the table has none.
const ErrorMessage* FindErrorMessage(int code);
