#!/usr/bin/env bash
# Installs what is missing, builds, packs the sample and runs it. Options go to the player: ./run.sh --help
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
(
    cd "$root"
    source tools/common.sh
    install_missing_packages
    build release lumo-player lumo-pack
    build/bin/lumo-pack --android sample build/sample
) >&2

# The editor identity runs the project as it lies; a package of the caller's own holds over both.
package=(--package="$root/build/sample")
[[ " $* " != *" --platform"[=\ ]"editor "* ]] || package=(--package="$root/sample")
[[ " $* " != *" --package"[=\ ]* ]] || package=()
exec "$root/build/bin/lumo-player" "${package[@]}" "$@"
