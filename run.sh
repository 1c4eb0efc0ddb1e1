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

# The editor identity takes the scripts from the project as they lie, and the assets from the packed bundles.
# A package of the caller's own holds over both.
package=(--package="$root/build/sample")
[[ " $* " != *" --platform"[=\ ]"editor "* ]] || package=(--package="$root/sample" -respath "$root/build/sample/bundles/")
[[ " $* " != *" --package"[=\ ]* ]] || package=()
exec "$root/build/bin/lumo-player" "${package[@]}" "$@"
