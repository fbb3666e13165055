/*
 * Thin wrappers passing the DOS verify flag to and from the host.
 */
#include "shell/verify_flag.h"

#include "host/dos.h"

uint8_t GetVerifyFlag() { return DosGetVerify(); }

void SetVerifyFlag(uint8_t flag) { DosSetVerify(flag); }
