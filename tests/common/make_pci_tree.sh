#!/usr/bin/env bash
# Writes the tests' own fake PCI tree into FOLDER (made if need be):
#
#   make_pci_tree.sh FOLDER
#
# It holds what the example tree in examples/pci holds, but it is the tests'
# own: the example is there for users to try and to edit (its README invites
# them to change a port's byte), so a test that read it would fail on a
# tree a user had changed. The tree: the maker's vendor ID (ffff, the driver
# library's default) on two enabled devices without a kernel driver, another
# model (0c41, I/O 0200) in slot 0000:00:03.0 and a Tavlen (0c40, I/O 0300)
# in slot 0000:00:05.0 whose 32 ports all read ff, as a card with nothing
# connected and its pull jumpers at Pull Up does.
set -euo pipefail

if [ "$#" -ne 1 ]; then
    echo "usage: $0 FOLDER" >&2
    exit 2
fi
root=$1

# One device: its IDs, its one I/O range of 32 ports at BASE (the kernel's
# 13-line resource text, unused lines all zero) and the enable flag.
device() {
    local slot=$1 id=$2 base=$3 dir i
    dir="$root/devices/$slot"
    mkdir -p "$dir"
    printf '0xffff\n' >"$dir/vendor"
    printf '0x%04x\n' "$id" >"$dir/device"
    {
        printf '0x%016x 0x%016x 0x%016x\n' "$base" $((base + 0x1f)) 0x40101
        for ((i = 1; i < 13; i++)); do
            printf '0x%016x 0x%016x 0x%016x\n' 0 0 0
        done
    } >"$dir/resource"
    printf '1\n' >"$dir/enable"
}

device 0000:00:03.0 0x0c41 0x200
device 0000:00:05.0 0x0c40 0x300
# The Tavlen's I/O range as the kernel's resource0 file: a byte per port.
for ((i = 0; i < 32; i++)); do
    printf '\xff'
done >"$root/devices/0000:00:05.0/resource0"
