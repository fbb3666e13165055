#!/usr/bin/env bash
# Sets up what the machine lacks, builds everything in a clean build directory and runs
# every test. Extra arguments go to cmake, e.g. scripts/test.sh -DKELVARIN_SANITIZE=ON
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck source=scripts/setup.sh
source "$root/scripts/setup.sh"
kelvarin_setup

build="${KELVARIN_BUILD_DIR:-$root/build-test}"
rm -rf "$build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
cmake --build "$build" -j"$(kelvarin_jobs)"
cd "$build"
ctest --output-on-failure
