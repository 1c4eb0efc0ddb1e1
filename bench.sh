#!/usr/bin/env bash
# Prints each benchmark's ratio beside its target. Arguments go to lumo-bench: ./bench.sh --benchmark_filter=Lua
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

install_missing_packages
build release lumo-bench
exec build/bin/lumo-bench "$@"
