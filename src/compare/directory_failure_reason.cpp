/*
 * Turns a DOS error code into the words of a failure message, using fixed words for the listed
 * codes and the caller's words for any other code.
 */
#include "compare/read_directory.h"

#include "host/dos.h"

Text DirectoryFailureReason(int code, const char* otherwise) {
    Text reason{};
    switch (code) {
        // File-not-found and path-not-found both read as a missing directory.
        case DosFileNotFound:
        case DosPathNotFound: reason = MakeText("no such directory"); break;
        case DosAccessDenied: reason = MakeText("access denied"); break;
        case DosInvalidDrive: reason = MakeText("invalid drive"); break;
        case DosDriveNotReady: reason = MakeText("drive not ready"); break;
        default: reason = MakeText(otherwise); break;
    }
    AppendChars(reason, " (DOS error ");
    AppendText(reason, IntegerText(code));
    AppendChar(reason, ')');
    return reason;
}
