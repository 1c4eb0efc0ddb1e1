#!/usr/bin/env bash
# Writes docs/api/ again from the class descriptions. Run it after adding or changing a class that scripts see.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh
build release api-docs
