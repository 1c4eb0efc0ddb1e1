#!/usr/bin/env bash
# Installs what is missing, builds and runs the tests: plain, then under the sanitizers.
# Name presets to run only those: ./test.sh release
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

install_missing_packages
tools/format.sh --check
[ $# -gt 0 ] || set -- release asan tsan
for preset in "$@"; do
    build "$preset"
    ctest --preset "$preset" --parallel "${JOBS:-$(nproc)}"
done
