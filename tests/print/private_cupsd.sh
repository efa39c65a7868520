#!/usr/bin/env bash
# A printing system of the test's own: cupsd run as the test's user from a
# folder of its own (configuration, spool, logs, cache) and listening on a
# socket in it only, never on the machine's port or socket, with queues
# that write the printed PDF into the folder.
#
#   private_cupsd.sh start DIR [OWNER_PID]   starts it; then
#                                            CUPS_SERVER=DIR/cups.sock
#   private_cupsd.sh queue DIR NAME [PPD]    adds a queue writing DIR/out/NAME.pdf
#   private_cupsd.sh stop DIR                ends it
#
# `start` exits 77 when cupsd is not installed or does not come up here,
# with the reason on standard error (and DIR/log/error_log), so that the
# caller can skip. A watchdog ends cupsd when OWNER_PID (the caller, by
# default) is gone, should the caller be killed before it can stop it.
#
# Why it is set up so:
#  - FileDevice lets a queue print to a file: cupsd itself writes it, so
#    no backend has to run as root. The queue's driver is Debian's generic
#    PDF printer (cups-filters), whose filter passes PDF on, so the file is
#    what the printer would have been sent.
#  - The policies ask nobody to authenticate: only the test's own user can
#    reach the socket, which lives in the test's folder.
#  - cupsd looks up its user and group by name; run as root it refuses to
#    run filters as root and takes "lp" instead, so the folder is opened to
#    others then (its parents must be open to them already).

set -euo pipefail

cmd=${1:?start, queue or stop}
dir=${2:?folder}

sock() { echo "$dir/cups.sock"; }

start() {
    local owner=${1:-$PPID}
    local cupsd
    cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
    if [ ! -x "$cupsd" ] || ! command -v lpadmin >/dev/null; then
        echo "cupsd or lpadmin is not installed (scripts/deps.sh installs cups)" >&2
        exit 77
    fi
    mkdir -p "$dir"/{etc/ppd,etc/ssl,spool/tmp,cache,state,log,out}
    local user group
    user=$(id -un)
    group=$(id -gn)
    if [ "$(id -u)" -eq 0 ]; then
        chmod 0777 "$dir" "$dir"/{spool,spool/tmp,cache,state,out}
        chmod 0755 "$dir"/{etc,etc/ppd,log}
        user=lp
        group=lp
    fi
    cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
DataDir /usr/share/cups
ServerBin /usr/lib/cups
DocumentRoot /usr/share/cups/doc-root
StateDir $dir/state
CacheDir $dir/cache
RequestRoot $dir/spool
TempDir $dir/spool/tmp
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
FileDevice Yes
User $user
Group $group
SystemGroup $(id -gn)
EOF
    cat >"$dir/etc/cupsd.conf" <<EOF
LogLevel info
Listen $(sock)
Browsing No
WebInterface No
DefaultAuthType None
PreserveJobFiles No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
EOF
    "$cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" \
        </dev/null >"$dir/log/cupsd.out" 2>&1 &
    local pid=$!
    echo "$pid" >"$dir/cupsd.pid"
    # The watchdog leaves with cupsd or with its owner.
    (
        while kill -0 "$pid" 2>/dev/null && kill -0 "$owner" 2>/dev/null; do sleep 1; done
        kill "$pid" 2>/dev/null || true
    ) </dev/null >/dev/null 2>&1 &
    local i
    for ((i = 0; i < 100; i++)); do
        if [ "$(CUPS_SERVER=$(sock) lpstat -r 2>/dev/null)" = "scheduler is running" ]; then
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    echo "the private cupsd did not come up:" >&2
    cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null | tail -n 20 >&2 || true
    kill "$pid" 2>/dev/null || true
    exit 77
}

queue() {
    local name=${1:?queue name} ppd=${2:-/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd}
    CUPS_SERVER=$(sock) lpadmin -p "$name" -E -v "file://$dir/out/$name.pdf" -P "$ppd" 2>/dev/null
}

stop() {
    local pid
    pid=$(cat "$dir/cupsd.pid" 2>/dev/null) || return 0
    kill "$pid" 2>/dev/null || true
    local i
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
}

case "$cmd" in
start) start "${3:-}" ;;
queue) queue "${3:-}" "${4:-}" ;;
stop) stop ;;
*)
    echo "unknown command: $cmd" >&2
    exit 2
    ;;
esac
