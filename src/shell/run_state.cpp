#include "shell/run_state.h"

// Two tables of 32,767 entries each: far too big for the stack, so it lives in static
// storage for the whole run, as every part of the program expects.
RunState runState;
