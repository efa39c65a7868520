#!/usr/bin/env bash
# File > Print Setup Sheet... through the toolkit's real print dialog,
# driven by keys under Xvfb, to a printing system of the test's own
# (private_cupsd.sh) whose queue writes PDF files. Each printed file is read
# back with `pdftotext -bbox`: every listed card, both settings, the paper
# asked for (Letter, then A4, then the paper chosen last, which the dialog
# offers again), and no word outside the part of the page the queue's
# driver prints on. Cancel sends no job.
#
#   print_dialog_test.sh <tavlen-settings> <source-dir> [shots-dir]
#
# Exits 77 (skipped) when a private cupsd cannot run here, saying why.
# With a shots folder, the dialog and a printed Letter page are saved
# there as print-dialog.png and printed-letter.png.

set -uo pipefail

program=${1:?tavlen-settings}
source_dir=${2:?source folder}
shots=${3:-}

work=$(mktemp -d)
chmod 0755 "$work"
cups="$work/cups"

fail() {
    echo "FAIL - $*" >&2
    echo "--- the private cupsd's log:" >&2
    tail -n 15 "$cups/log/error_log" >&2 2>/dev/null || true
    echo "--- the program's output:" >&2
    tail -n 15 "$work/program.log" >&2 2>/dev/null || true
    exit 1
}

"$source_dir/tests/print/private_cupsd.sh" start "$cups" $$
status=$?
if [ "$status" -eq 77 ]; then
    echo "SKIP - no private printing system here (see above)"
    rm -rf "$work"
    exit 77
fi
[ "$status" -eq 0 ] || fail "the private cupsd did not start"
export CUPS_SERVER="$cups/cups.sock"

# A queue with the generic PDF printer's driver, which prints within 18
# points of the sides and 36 of the top and foot.
queue=tavlen-pdf
"$source_dir/tests/print/private_cupsd.sh" queue "$cups" "$queue" || fail "lpadmin could not add the queue"
lpadmin -d "$queue" || fail "lpadmin could not make the queue the default"
printed="$cups/out/$queue.pdf"

# Three Tavlen cards, as the example tree holds one.
tree="$work/pci"
mkdir -p "$tree/devices"
for n in 3 4 5; do
    slot="$tree/devices/0000:00:0$n.0"
    cp -r "$source_dir/examples/pci/devices/0000:00:05.0" "$slot"
    printf '0x0000000000000%d00 0x0000000000000%d1f 0x0000000000040101\n' "$n" "$n" >"$slot/resource"
    tail -n +2 "$source_dir/examples/pci/devices/0000:00:05.0/resource" >>"$slot/resource"
done
cards=("Tavlen, Base Address: 0300" "Tavlen, Base Address: 0400" "Tavlen, Base Address: 0500")

# shellcheck source=/dev/null
source "$source_dir/scripts/xsession.sh"
xsession_start
trap 'xsession_end "${pid:-}"; xsession_stop; "$source_dir/tests/print/private_cupsd.sh" stop "$cups"; rm -rf "$work"' EXIT

mkdir -p "$work/home"
# The program runs on the session's display, whatever platform the tests
# around it were given.
unset QT_QPA_PLATFORM
HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" KOBRIX_PCI_SYSFS="$tree" \
    "$program" >"$work/program.log" 2>&1 &
pid=$!

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tenths=$1 i
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
window() { xdotool search --name "^$1\$" 2>/dev/null | tail -n 1; }
shown() { [ -n "$(window "$1")" ]; }
gone() { [ -z "$(window "$1")" ]; }
completed_jobs() { lpstat -W completed -o "$queue" 2>/dev/null | wc -l; }
more_jobs_than() { [ "$(completed_jobs)" -gt "$1" ]; }
queue_empty() { [ -z "$(lpstat -W not-completed -o "$queue" 2>/dev/null)" ]; }

wait_for 300 shown "Setup" || fail "the main window did not open"
# The help greets the user first; it goes, and the main window has the keys.
wait_for 100 shown "Instructions for Settings utility" && {
    xdotool windowactivate --sync "$(window "Instructions for Settings utility")"
    xdotool key --clearmodifiers Escape
}

# Opens the dialog from the main window by its shortcut.
open_dialog() {
    xdotool windowactivate --sync "$(window "Setup")"
    xdotool key --clearmodifiers ctrl+p
    wait_for 100 shown "Print Setup Sheet" || fail "Ctrl+P opened no print dialog"
    xdotool windowactivate --sync "$(window "Print Setup Sheet")"
}

# The paper is chosen in the printer's properties: its Page tab opens with
# the units first, then the page size, whose list takes the typed name.
choose_paper() {
    xdotool key --clearmodifiers alt+r
    wait_for 100 shown "Printer Properties" || fail "the printer's properties did not open"
    xdotool windowactivate --sync "$(window "Printer Properties")"
    xdotool key --clearmodifiers Tab
    xdotool type --delay 150 "$1"
    sleep 0.5 # the list's type-ahead ends after a pause of its own
    xdotool key --clearmodifiers Return
    wait_for 100 gone "Printer Properties" || fail "the printer's properties did not close"
}

# Prints with the dialog's Print button (its default) and waits until the
# job is through.
print_and_wait() {
    local before
    before=$(completed_jobs)
    rm -f "$printed"
    xdotool key --clearmodifiers Return
    wait_for 100 gone "Print Setup Sheet" || fail "the dialog did not close on Print"
    wait_for 300 more_jobs_than "$before" || fail "no job was completed"
    wait_for 100 queue_empty || fail "a job stays in the queue"
    [ -s "$printed" ] || fail "the queue wrote no file"
}

# The printed file: page size, the words inside the printable part, the
# cards and settings.
check_printed() {
    local paper=$1
    python3 - "$printed" "$paper" "${cards[@]}" <<'EOF' || fail "the sheet printed on $paper is wrong"
import re, subprocess, sys
path, paper, cards = sys.argv[1], sys.argv[2], sys.argv[3:]
size = {"A4": (595.0, 842.0), "Letter": (612.0, 792.0)}[paper]
out = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True, check=True).stdout
pages = re.findall(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', out, re.S)
ok = True
def check(cond, what):
    global ok
    print(("ok - " if cond else "not ok - ") + what)
    ok = ok and cond
check(len(pages) >= 1, f"{len(pages)} page(s) printed")
text = []
for n, (w, h, body) in enumerate(pages, 1):
    check((float(w), float(h)) == size, f"page {n} is {w} x {h} points, {paper} is {size[0]:g} x {size[1]:g}")
    # The driver prints within 18 points of the sides and 36 of top and foot.
    left, top, right, bottom = 18 - 0.05, 36 - 0.05, size[0] - 18 + 0.05, size[1] - 36 + 0.05
    words = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', body)
    outside = [x[4] for x in words if not (left <= float(x[0]) and top <= float(x[1])
                                         and float(x[2]) <= right and float(x[3]) <= bottom)]
    check(not outside, f"page {n}: no word outside the printable part {outside[:5]}")
    text += [x[4] for x in words]
joined = " ".join(text)
for card in cards:
    check(joined.count(card) == 1, f"the card {card!r} is listed once")
check("Setting: Pull Up" in joined, "the pull setting is there")
check("Setting: High 5V" in joined, "the logic level setting is there")
sys.exit(0 if ok else 1)
EOF
}

# Letter first, which the queue's driver offers anyway, then A4, which it
# does not: the dialog must then offer A4 again.
open_dialog
[ -n "$shots" ] && { mkdir -p "$shots"; import -window root "$shots/print-dialog.png"; }
choose_paper Letter
print_and_wait
check_printed Letter
echo "ok - printed on Letter through the dialog"
[ -n "$shots" ] && pdftoppm -r 60 -f 1 -l 1 -png -singlefile "$printed" "$shots/printed-letter"

open_dialog
choose_paper A4
print_and_wait
check_printed A4
echo "ok - printed on A4 through the dialog"

# The printer and the paper chosen last are offered again.
open_dialog
print_and_wait
check_printed A4
echo "ok - the dialog offered the printer and paper chosen last"

# Cancel sends nothing.
before=$(completed_jobs)
open_dialog
xdotool key --clearmodifiers Escape
wait_for 100 gone "Print Setup Sheet" || fail "Esc left the dialog open"
sleep 1 # a job sent by mistake would be listed by now
[ "$(completed_jobs)" -eq "$before" ] && queue_empty || fail "Cancel sent a job"
echo "ok - Cancel printed nothing"

xsession_alive "$pid" || fail "the program ended"
echo "PASS"
