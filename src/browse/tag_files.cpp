#include "browse/tag_files.h"

// The tag selector comes with the operation dialog; until then nothing is tagged.
void TagFiles(int32_t, uint16_t, const Text&, const FileTable&, uint8_t*, bool&, int32_t& taggedCount) {
    taggedCount = 0;
}
