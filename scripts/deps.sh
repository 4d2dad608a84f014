# Sourced by the scripts: makes sure the Debian packages the build needs are present, and
# configures and builds a build folder.
# As root the missing packages are installed; otherwise the script says which to install.
oredit_packages="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev tmux glpk-utils coinor-clp lp-solve coinor-libclp-dev coinor-libcbc-dev coinor-cbc libopenblas-serial-dev"

oredit_missing_packages() {
    local missing=""
    for p in $oredit_packages; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    echo "$missing"
}

oredit_ensure_packages() {
    local missing
    missing=$(oredit_missing_packages)
    [ -z "$missing" ] && return 0
    if [ "$(id -u)" = 0 ]; then
        echo "Installing:$missing"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq && apt-get install -y -qq $missing >/dev/null || {
            echo "could not install:$missing" >&2
            return 1
        }
    else
        echo "Please install these Debian packages first:$missing" >&2
        echo "  sudo apt-get install$missing" >&2
        return 1
    fi
}

# oredit_configure DIR [cmake options...]: configures DIR when it has no build yet, and
# afresh when the options differ from those it was last configured with (kept in
# DIR/oredit-options), so that an option given later is never silently ignored.
oredit_configure() {
    local dir=$1
    shift
    local want="$*"
    if [ -f "$dir/build.ninja" ] && [ "$(cat "$dir/oredit-options" 2>/dev/null)" = "$want" ]; then
        return 0
    fi
    local fresh=""
    [ -f "$dir/CMakeCache.txt" ] && fresh="--fresh"
    cmake $fresh -S "$oredit_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" || return 1
    printf '%s' "$want" >"$dir/oredit-options"
}

# oredit_build DIR [cmake options...] [-- targets...]: configures when needed, then builds the
# targets named (everything when none), showing progress and every compiler message.
oredit_build() {
    local dir=$1
    shift
    local options=() targets=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        options+=("$1")
        shift
    done
    [ $# -gt 0 ] && shift
    targets=("$@")
    oredit_configure "$dir" "${options[@]}" || return 1
    if [ ${#targets[@]} -gt 0 ]; then
        cmake --build "$dir" --target "${targets[@]}" -- -j"${OREDIT_JOBS:-$(nproc)}" || return 1
    else
        cmake --build "$dir" -- -j"${OREDIT_JOBS:-$(nproc)}" || return 1
    fi
}
