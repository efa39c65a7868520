#!/usr/bin/env bash
# The udev rule's script on fake device folders: for each layout of ranges,
# which resourceN file it gives the group, that the group may read it and
# never write it, that a memory range is never given, and that nothing else
# in the folder changes (owner, group, mode and content of every file).
#
#   card_access_test.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "card_access_test: $*" >&2
    exit 1
}

# A group to give: as root any number will do; anyone else may give a file
# only a group of their own.
if [ "$(id -u)" -eq 0 ]; then
    group=4711
else
    mapfile -t own < <(id -G | tr ' ' '\n')
    [ "${#own[@]}" -ge 1 ] || fail "the user is in no group"
    group=${own[-1]}
fi

io() { printf '0x%016x 0x%016x 0x%016x\n' "$1" $(($1 + 0x1f)) 0x40101; }
mem() { printf '0x%016x 0x%016x 0x%016x\n' "$1" $(($1 + 0xfff)) 0x40200; }
none() { printf '0x%016x 0x%016x 0x%016x\n' 0 0 0; }

# A device folder whose resource file lists the given lines, padded to 13
# as the kernel writes it, with a resourceN file of mode 600 for each range
# in use, as sysfs has them.
folder() {
    local dir=$work/$1
    shift
    mkdir -p "$dir"
    : >"$dir/resource"
    local n=0 line
    for line in "$@"; do
        printf '%s\n' "$line" >>"$dir/resource"
        if [[ $line != "0x0000000000000000 0x0000000000000000 0x0000000000000000" ]]; then
            printf 'ports of range %d\n' "$n" >"$dir/resource$n"
            chmod 600 "$dir/resource$n"
        fi
        n=$((n + 1))
    done
    while [ "$n" -lt 13 ]; do
        none >>"$dir/resource"
        n=$((n + 1))
    done
    printf '0x0c40\n' >"$dir/device"
    echo "$dir"
}

# Every file's name, type, owner, group, mode and checksum, links not followed.
snapshot() {
    (cd "$1" && find . -printf '%p %y %U %G %m\n' | LC_ALL=C sort
        find . -type f -exec md5sum {} + | LC_ALL=C sort)
}

#   name | lines of the resource file | the file given, or - for none | status
cases=(
    "io-first|$(io 0x300)|resource0|0"
    "memory-then-io|$(mem 0xfebf0000);$(none);$(io 0xe000)|resource2|0"
    "memory-only|$(mem 0xfebf0000);$(mem 0xfebf1000)|-|0"
    "io-after-six-bars|$(mem 0xfebf0000);$(none);$(none);$(none);$(none);$(none);$(io 0x300)|-|0"
    "two-io-ranges|$(mem 0xfebf0000);$(io 0x300);$(io 0x320)|resource1|0"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name lines given status <<<"$entry"
    IFS=';' read -r -a bars <<<"$lines"
    dir=$(folder "$name" "${bars[@]}")
    before=$(snapshot "$dir")
    got=0
    "$script" "$dir" "$group" || got=$?
    [ "$got" -eq "$status" ] || fail "$name: status $got, not $status"
    after=$(snapshot "$dir")
    if [ "$given" = - ]; then
        [ "$before" = "$after" ] || fail "$name: the folder changed: $(diff <(echo "$before") <(echo "$after"))"
        continue
    fi
    [ "$(stat -c '%U %g %a' "$dir/$given")" = "root $group 640" ] ||
        [ "$(id -u)" -ne 0 ] || fail "$name: $given is $(stat -c '%U %g %a' "$dir/$given")"
    [ "$(stat -c '%g %a' "$dir/$given")" = "$group 640" ] ||
        fail "$name: $given has group and mode $(stat -c '%g %a' "$dir/$given")"
    # Only that file's group and mode changed.
    changed=$(diff <(echo "$before") <(echo "$after") | grep '^[<>]' || true)
    expected_changed=$(grep -E "^\\./$given [a-z] " <<<"$before" | sed 's/^/< /'
        grep -E "^\\./$given [a-z] " <<<"$after" | sed 's/^/> /')
    [ "$changed" = "$expected_changed" ] || fail "$name: more changed than $given: $changed"
done

# Group read only, never write, whatever the file's mode was; the owner's
# and everyone else's bits stay.
dir=$(folder write-bits "$(io 0x300)")
chmod 664 "$dir/resource0"
"$script" "$dir" "$group"
[ "$(stat -c %a "$dir/resource0")" = 644 ] || fail "a group-writable file is left $(stat -c %a "$dir/resource0")"

# Refused, changing nothing: a link where the range's file belongs (even
# to a regular file), a FIFO there, a resource file that is a link, one
# that does not hold what the kernel writes (shell words are not run), a
# folder that is not there.
target=$work/elsewhere
printf 'secret\n' >"$target"
chmod 600 "$target"
link=$(folder link-range "$(io 0x300)")
rm "$link/resource0"
ln -s "$target" "$link/resource0"
fifo=$(folder fifo-range "$(io 0x300)")
rm "$fifo/resource0"
mkfifo "$fifo/resource0"
listing=$(folder link-listing "$(io 0x300)")
mv "$listing/resource" "$work/listing"
ln -s "$work/listing" "$listing/resource"
garbage=$(folder garbage "$(io 0x300)")
# Arithmetic on a field that is not a number would take it as an
# expression: x is a shell variable, not a flag.
printf '0x300 0x31f 0x40101+x\n0x0 0x0 $(touch %s/ran)\n' "$work" >"$garbage/resource"
for dir in "$link" "$fifo" "$listing" "$garbage" "$work/absent"; do
    before=$(snapshot "$work")
    target_before=$(stat -c '%g %a' "$target")
    got=0
    "$script" "$dir" "$group" 2>"$work.err" || got=$?
    [ "$got" -eq 1 ] || fail "$(basename "$dir"): status $got, not 1"
    [ -s "$work.err" ] || fail "$(basename "$dir"): refused without a word"
    [ "$(snapshot "$work")" = "$before" ] || fail "$(basename "$dir"): something changed"
    [ "$(stat -c '%g %a' "$target")" = "$target_before" ] || fail "the link's target changed"
    [ ! -e "$work/ran" ] || fail "a word of the resource file was run"
done
rm -f "$work.err"
echo "card_access_test: ${#cases[@]} layouts and 5 refusals as expected"
