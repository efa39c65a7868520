#!/usr/bin/env bash
# The library run paths of the program in the build tree and of the
# installed one, which are the same file. An empty element (a leading or trailing ':', or '::') means
# the current folder: a program with one loads a library of a name it needs
# from wherever it is started. Each run path must be exactly the expected
# one, every element absolute or relative to the program ($ORIGIN), and the
# program must bind its imports at load (BIND_NOW), so that a driver library
# without QueryCardInfo stops it before any window. Then, started from a
# folder that holds a copy of a library it needs, neither program takes it.
#
#   runpath_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "run path test: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null

# The run path of a file as readelf shows it, RUNPATH or the older RPATH.
run_path() {
    local dynamic
    dynamic=$(readelf -d "$1")
    [[ $dynamic =~ \((RUNPATH|RPATH)\)[^[]*\[([^]]*)\] ]] || return 0
    printf '%s' "${BASH_REMATCH[2]}"
}

check() {
    local program=$1 expected=$2 path element
    path=$(run_path "$program")
    [ "$path" = "$expected" ] || fail "$program: run path '$path', expected '$expected'"
    # Split keeping empty elements: "a:" gives "a" and "".
    local -a elements=()
    IFS=: read -r -a elements <<<"$path:"
    for element in "${elements[@]}"; do
        [[ $element == /* || $element == '$ORIGIN'* ]] ||
            fail "$program: run path '$path' has the element '$element'"
    done
    local dynamic
    dynamic=$(readelf -d "$program")
    [[ $dynamic =~ \(FLAGS\)[^$'\n']*BIND_NOW ]] ||
        fail "$program is not bound at load (no BIND_NOW)"
    # A copy of a library the program needs, in the folder it starts from.
    local jpeg
    jpeg=$(ldd "$program" | awk '/libjpeg/ {print $3}')
    [ -n "$jpeg" ] || fail "$program: ldd does not show libjpeg"
    mkdir -p "$work/cwd"
    cp "$jpeg" "$work/cwd/"
    local loaded
    loaded=$(cd "$work/cwd" && LD_TRACE_LOADED_OBJECTS=1 "$program" | awk '/libjpeg/ {print $3}')
    [[ $loaded != "$work/cwd/"* && $loaded != ./* ]] ||
        fail "$program started in a folder loads that folder's $(basename "$jpeg")"
}

# One program, linked once, serves both: the installed one is the built one.
cmp -s "$(readlink -f "$build/tavlen-settings")" "$work/prefix/bin/tavlen-settings" ||
    fail "the installed program is not the one built"
check "$build/tavlen-settings" '$ORIGIN/../lib/tavlen-settings'
check "$work/prefix/bin/tavlen-settings" '$ORIGIN/../lib/tavlen-settings'
echo "run path test: the built and the installed program have clean run paths"
