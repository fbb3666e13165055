# Sourced by the scripts in this folder: installs what a fresh Debian machine lacks to
# build and test Kelvarin, and nothing when everything is there.

kelvarin_missing_packages() {
    local missing=()
    command -v cmake >/dev/null 2>&1 || missing+=(cmake)
    command -v make >/dev/null 2>&1 || missing+=(make)
    command -v g++ >/dev/null 2>&1 || missing+=(g++)
    command -v tmux >/dev/null 2>&1 || missing+=(tmux)
    dpkg -s libncurses-dev >/dev/null 2>&1 || missing+=(libncurses-dev)
    dpkg -s libgtest-dev >/dev/null 2>&1 || missing+=(googletest libgtest-dev)
    # Installing and packaging: the manual page, the Debian package and its checks.
    command -v groff >/dev/null 2>&1 || missing+=(groff-base)
    command -v man >/dev/null 2>&1 || missing+=(man-db)
    command -v mandoc >/dev/null 2>&1 || missing+=(mandoc)
    command -v dpkg-shlibdeps >/dev/null 2>&1 || missing+=(dpkg-dev)
    command -v lintian >/dev/null 2>&1 || missing+=(lintian)
    # The terminals the program is drawn on in its tests, and a locale that cannot show
    # the glyphs.
    [[ -e /usr/share/terminfo/r/rxvt-unicode ]] || missing+=(ncurses-term)
    command -v locale-gen >/dev/null 2>&1 || missing+=(locales)
    echo "${missing[@]}"
}

kelvarin_setup() {
    local missing
    missing=$(kelvarin_missing_packages)
    [[ -z "$missing" ]] && return 0
    echo "Installing: $missing"
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null 2>&1 || { echo "Please install as root: $missing" >&2; return 1; }
        sudo=(sudo)
    fi
    # shellcheck disable=SC2086
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q &&
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
}

# At most as many build jobs as there are cores, and never more than the machine can feed.
kelvarin_jobs() { nproc 2>/dev/null || echo 2; }
