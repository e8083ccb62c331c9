#!/usr/bin/env bash
# Runs a test program on a small desktop of its own: an X server (Xvfb), a session bus, a tray (trayer) and
# a notification service (dunst), all started here and ended with the test. When one of them cannot
# start, the test still runs and is told why in SENTRAVA_SEM_DESKTOP (it then skips).
#
#   desktop.sh TEST-PROGRAM [ARGS...]
set -uo pipefail
work="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

missing=""
for tool in Xvfb dbus-daemon trayer dunst; do
    command -v "$tool" >/dev/null || missing="$missing $tool"
done

start_desktop() {
    # The X server picks a free display and writes its number on fd 3.
    Xvfb -displayfd 3 -screen 0 1024x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb não iniciou: $(cat "$work/xvfb.log")"; return 1; }
    export DISPLAY=":$(head -n1 "$work/display")"

    mkdir -m 700 "$work/run"
    export XDG_RUNTIME_DIR="$work/run"
    dbus-daemon --session --nofork --address="unix:path=$work/run/bus" --print-address=3 \
        3>"$work/bus" 2>"$work/dbus.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/bus" ] && break
        sleep 0.1
    done
    [ -s "$work/bus" ] || { echo "dbus-daemon não iniciou: $(cat "$work/dbus.log")"; return 1; }
    export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"

    # SENTRAVA_SEM_BANDEJA=1: a desktop with notifications and no tray.
    if [ -z "${SENTRAVA_SEM_BANDEJA:-}" ]; then
        trayer --edge top --align right --widthtype request --height 24 --transparent false \
            --tint 0xd8d8d8 --SetDockType false >"$work/trayer.log" 2>&1 &
        pids+=($!)
    fi
    # dunst with its defaults, a notice staying until closed so that a picture of it can be taken.
    mkdir -p "$work/dunst"
    printf '[global]\n    font = Liberation Sans 10\n    width = 420\n    offset = 10x40\n    origin = top-right\n[urgency_normal]\n    timeout = 0\n' \
        >"$work/dunst/dunstrc"
    dunst -config "$work/dunst/dunstrc" >"$work/dunst.log" 2>&1 &
    pids+=($!)
    # A program that cannot run (no display, the bus refused) ends at once; the test waits for the rest.
    sleep 0.5
    for pid in "${pids[@]}"; do
        kill -0 "$pid" 2>/dev/null || {
            echo "um programa do desktop de teste terminou: $(cat "$work"/*.log 2>/dev/null | tail -n 5)"
            return 1
        }
    done
    return 0
}

if [ -n "$missing" ]; then
    export SENTRAVA_SEM_DESKTOP="faltam:$missing (scripts/deps.sh os instala)"
elif ! start_desktop >"$work/reason"; then
    export SENTRAVA_SEM_DESKTOP="$(cat "$work/reason")"
fi
export QT_QPA_PLATFORM=xcb
"$@"
exit $?
