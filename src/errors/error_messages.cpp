/*
 * Maps a DOS error code to its message, how the error box treats it (report, retry prompt, or not
 * shown), and the column where its text starts. It does this by a linear search of a fixed table.
 */
#include "errors/error_messages.h"

namespace {

// The columns are fixed by hand, not computed from the text's length.
constexpr ErrorMessage Messages[] = {
    {2, "File Not Found", ErrorReport, 32},
    {3, "Invalid  Path", ErrorReport, 33},
    {4, "Too Many Files Open", ErrorReport, 30},
    {5, "File Access Denied", ErrorReport, 30},
    {15, "Invalid Drive Number", ErrorRetry, 29},
    {100, "Disk Read Error", ErrorRetry, 31},
    {101, "Disk Write Error...Disk Full?", ErrorRetry, 25},
    {150, "Disk Is Write-Protected", ErrorRetry, 28},
    {152, "Drive Not Ready...Door Open?", ErrorRetry, 26},
    {154, "CRC Error In Data", ErrorRetry, 30},
    {156, "Disk Seek Error", ErrorRetry, 31},
    {158, "Sector Not Found", ErrorRetry, 31},
    {6, "Invalid File Handle", ErrorUnshown, 0},
    {12, "Invalid File Access Code", ErrorUnshown, 0},
    {16, "Cannot Remove Current Directory", ErrorUnshown, 0},
    {17, "Cannot Rename Across Drives", ErrorUnshown, 0},
    {102, "File Not Assigned", ErrorUnshown, 0},
    {103, "File Not Open", ErrorUnshown, 0},
    {104, "File Not Open For Input", ErrorUnshown, 0},
    {105, "File Not Open For Output", ErrorUnshown, 0},
    {106, "Invalid Numeric Format", ErrorUnshown, 0},
    {151, "Unknown Unit", ErrorUnshown, 0},
    {153, "Unknown Command", ErrorUnshown, 0},
    {155, "Bad Drive Request Structure Length", ErrorUnshown, 0},
    {157, "Unknown Media Type", ErrorUnshown, 0},
    {159, "Printer Out Of Paper", ErrorUnshown, 0},
    {160, "Device Write Fault", ErrorUnshown, 0},
    {161, "Device Read Fault", ErrorUnshown, 0},
    {162, "Hardware Failure", ErrorUnshown, 0},
};

}  // namespace

// Walks the table in order and returns the first entry whose code matches. Each code appears once,
// so the order only affects how long the search takes. The pointer is into the static table and
// stays valid for the whole run.
const ErrorMessage* FindErrorMessage(int code) {
    for (const ErrorMessage& message : Messages) {
        if (message.code == code) return &message;
    }
    // For an unlisted code the error screen writes no text and leaves retry false, so the caller
    // gets abort.
    return nullptr;
}
