# Steps shared by run.sh, test.sh and bench.sh. Source it from the root of the project.

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_missing_packages() {
    local wanted installed missing
    wanted=$(grep -v '^\s*\(#\|$\)' tools/packages.txt | sort)
    installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort -u)
    missing=$(comm -23 <(echo "$wanted") <(echo "$installed"))
    [ -n "$missing" ] || return 0
    echo "Installing:" $missing
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
}

# build PRESET [TARGET...]
build() {
    local preset=$1 folder=build/$1
    shift
    [ "$preset" != release ] || folder=build
    [ -f "$folder/build.ninja" ] || cmake --preset "$preset" --log-level=WARNING
    cmake --build "$folder" --parallel "${JOBS:-$(nproc)}" ${1:+--target "$@"}
}
