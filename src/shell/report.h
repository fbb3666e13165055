// The report mode: the comparison of two directories as text, for scripts and benchmarks.
#pragma once

// Runs `--report PATH1 PATH2` with the arguments after "--report". Prints the report on
// standard output and returns 0; on wrong usage or a path that cannot be compared, one
// line on standard error and 2, with nothing on standard output. Never touches the
// terminal.
int RunReport(int count, char* const* arguments);

// The packed DOS date-time as "YYYY-MM-DD hh:mm:ss".
void FormatReportStamp(unsigned stamp, char out[20]);
