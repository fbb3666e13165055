#include "fileops/one_file.h"
#include "host/console.h"
#include "host/dos.h"

FileOutcome MoveOneFile(const Text& sourceDirectory, const Text& targetDirectory, const Text& name,
                        bool& keepGoing) {
    CurrentAttribute = BoxValueAttribute;
    ShowStatusField("MOVING FILE");
    ShowNameField(name, FieldWidth);
    Text from{}, to{};
    if (!FullName(sourceDirectory, name, from) || !FullName(targetDirectory, name, to)) {
        ReportLeftAlone("NAME TOO LONG: LEFT ALONE", "MOVE", keepGoing);
        return FileLeft;
    }
    // The rename never replaces a file: one that has the name now was not compared.
    const int code = WithRetry([&] { return DosRename(from, to); });
    CheckEscape("MOVE", keepGoing);
    return code == 0 ? FileDone : FileLeft;
}
