// Failure injection: tests make chosen calls of one service fail with a chosen code.
#include "host/dos_internal.h"

namespace {

struct PlannedFailure {
    int code = 0;
    int times = 0;
    int after = 0;  // calls that still succeed first
};
PlannedFailure planned[SvcServiceCount];

}  // namespace

void DosInjectFailure(DosService service, int code, int times, int after) {
    if (service < 0 || service >= SvcServiceCount) return;
    planned[service] = PlannedFailure{code, times, after};
}

void DosClearFailures() {
    for (PlannedFailure& p : planned) p = PlannedFailure{};
}

bool InjectedFailure(DosService service, int& code) {
    PlannedFailure& p = planned[service];
    if (p.times <= 0) return false;
    if (p.after > 0) {
        --p.after;
        return false;
    }
    --p.times;
    code = p.code;
    return true;
}
