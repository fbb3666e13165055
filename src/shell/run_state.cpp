#include "shell/run_state.h"

// Static for the whole run, as every part of the program expects; the tables' entries and
// names are allocated as the directories are read.
RunState runState;
