#!/usr/bin/env bash
# The programs as a user installs them: cmake --install into a scratch prefix, the manual
# page read with man and linted, the Debian package made with cpack, checked by lintian,
# unpacked into a scratch root and run from there.
#   bash package_test.sh BUILD_DIR
# Exit 77 (skipped) when a packaging tool is missing, except in CI, where that is a failure.
set -u
build=${1:?the build directory}
work=$(mktemp -d "${TMPDIR:-/tmp}/kelvarin-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in man groff mandoc cpack dpkg-deb dpkg-shlibdeps lintian readelf; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        if [ "${CI:-}" = true ]; then echo "FAIL: $tool is not installed"; exit 1; fi
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

# Install: prefix and DESTDIR both honoured.
DESTDIR="$work/dest" cmake --install "$build" --prefix /opt/kv >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }
root="$work/dest/opt/kv"
for program in kelvarin kelvarin-mono; do
    [ -x "$root/bin/$program" ] || fail "bin/$program not installed"
    [ -e "$root/share/man/man1/$program.1.gz" ] || fail "man1/$program.1.gz not installed"
    [ -e "$root/share/bash-completion/completions/$program" ] || fail "completion for $program not installed"
done
"$root/bin/kelvarin" --version | grep -q '^kelvarin 1\.0\.0, colour build' || fail "installed --version"

# The manual page: shown by man without warnings, and clean for groff and mandoc.
page="$root/share/man/man1/kelvarin.1.gz"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man -l warns: $warnings"
MANWIDTH=80 man -l "$root/share/man/man1/kelvarin-mono.1.gz" 2>/dev/null | grep -q 'kelvarin-mono' ||
    fail "kelvarin-mono's page does not show"
groff_out=$(zcat "$page" | groff -ww -z -man 2>&1)
[ -z "$groff_out" ] || fail "groff -ww: $groff_out"
zcat "$page" >"$work/kelvarin.1"
mandoc -T lint -W style "$work/kelvarin.1" >"$work/mandoc.log" 2>&1 || { cat "$work/mandoc.log"; fail "mandoc -T lint"; }

# The Debian package.
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$work"/deb/kelvarin_1.0.0_*.deb 2>/dev/null | head -n 1)
if [ -z "$deb" ]; then
    fail "no .deb made"
else
    lintian --allow-root --fail-on error "$deb" >"$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }
    dpkg-deb -f "$deb" Maintainer | grep -q '^Kelvarin maintainers <' || fail "maintainer"
    dpkg-deb -f "$deb" Depends | grep -q 'libncursesw6' || fail "no dependency on the ncursesw library"
    contents=$(dpkg-deb -c "$deb")
    for path in ./usr/share/doc/kelvarin/copyright ./usr/share/doc/kelvarin/changelog.gz \
                ./usr/share/man/man1/kelvarin.1.gz ./usr/share/man/man1/kelvarin-mono.1.gz; do
        grep -q " $path" <<<"$contents" || fail "$path missing from the package"
    done
    dpkg -x "$deb" "$work/root"
    for program in kelvarin kelvarin-mono; do
        readelf -S "$work/root/usr/bin/$program" | grep -q '\.symtab' && fail "$program not stripped"
        "$work/root/usr/bin/$program" --version >"$work/version" 2>&1 || fail "$program --version from the package"
        grep -q "^$program 1\.0\.0, " "$work/version" || fail "$program --version says: $(cat "$work/version")"
    done
    grep -q 'MIT\|Expat' "$work/root/usr/share/doc/kelvarin/copyright" || fail "copyright names no licence"
fi

if [ "$failures" -ne 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo PASS
