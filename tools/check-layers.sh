#!/usr/bin/env bash
# Fails when a source includes a header of a layer that its own layer does not use.
# The argument is the build's layers.txt: on each line a folder, its layer, and the layers that it reaches.
set -euo pipefail
cd "$(dirname "$0")/.."

grep -rn --include='*.h' --include='*.cpp' --exclude-dir={build,tests,bench} '^#include "' . | awk '
    function layer_of(path) {
        while (!(path in layer) && sub(/\/[^\/]*$/, "", path)) {}
        return path in layer ? layer[path] : "none"
    }
    NR == FNR { layer[$1] = $2; for (i = 2; i <= NF; i++) reaches[$2, $i] = 1; next }
    {
        split($0, place, ":"); split($0, quoted, "\"")
        from = layer_of(substr(place[1], 3)); to = layer_of(quoted[2])
        if (!((from, to) in reaches)) { print $0 ": " from " may not include " to; failed = 1 }
    }
    END { exit failed }' "$1" -
