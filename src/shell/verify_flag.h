// The DOS verify flag, saved at start and put back at the end.
#pragma once

#include <cstdint>

uint8_t GetVerifyFlag();            // 0 off, 1 on
void SetVerifyFlag(uint8_t flag);
