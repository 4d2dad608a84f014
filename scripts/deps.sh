# Sourced by the scripts: makes sure the Debian packages the build needs are present.
# As root the missing ones are installed; otherwise the script says which to install.
oredit_packages="cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev libncurses-dev tmux coinor-libclp-dev coinor-libcbc-dev"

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

# Configures (when needed) and builds one build folder: oredit_build DIR [cmake options...]
oredit_build() {
    local dir=$1
    shift
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$oredit_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || return 1
    fi
    cmake --build "$dir" -- -j"$(nproc)" || return 1
}
