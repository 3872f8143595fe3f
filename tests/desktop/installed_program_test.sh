#!/usr/bin/env bash
# Installs the build into a temporary prefix and looks at the installed program there.
#   installed_program_test.sh BUILD files   the menu entry and the AppStream file validate, the
#                                           icon is there in every size
#   installed_program_test.sh BUILD play    the installed program starts on the demo disc and
#                                           plays, pauses and skips for a client on the session
#                                           bus, then quits (77, a skip, without a bus)
set -euo pipefail
build="$1"
mode="$2"
id=org.tunedex.Tunedex
prefix="$(mktemp -d "${TMPDIR:-/tmp}/tunedex-install.XXXXXX")"
pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$prefix"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
share="$prefix/share"

check_files() {
    desktop-file-validate "$share/applications/$id.desktop" || fail "the menu entry"
    local report
    report="$(appstreamcli validate --no-net --explain "$share/metainfo/$id.metainfo.xml")" ||
        fail "the AppStream file: $report"
    local size icon width height
    for size in 16 22 24 32 48 64 128 256; do
        icon="$share/icons/hicolor/${size}x${size}/apps/$id.png"
        [ -f "$icon" ] || fail "no $icon"
        # Width and height are the first two words of the PNG header chunk.
        read -r width height < <(od -An -tu1 -j16 -N8 "$icon" |
            awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
        [ "$width" = "$size" ] && [ "$height" = "$size" ] ||
            fail "$icon is $width x $height"
    done
    grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
    grep -qx "Icon=$id" "$share/applications/$id.desktop" || fail "the menu entry names another icon"
    [ -x "$prefix/bin/tunedex" ] && [ -x "$prefix/bin/tunfix" ] || fail "the programs"
}

# A property of the player interface as gdbus prints it, e.g. (<'Playing'>,)
property() {
    gdbus call --session --dest "$name" --object-path /org/mpris/MediaPlayer2 \
        --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1"
}
control() {
    gdbus call --session --dest "$name" --object-path /org/mpris/MediaPlayer2 \
        --method "org.mpris.MediaPlayer2.$1" >/dev/null
}
# Waits, at most about 60 s, until the command's output matches the pattern.
wait_for() {
    local pattern="$1" output=""
    shift
    for _ in $(seq 300); do
        output="$("$@" 2>/dev/null || true)"
        if [[ "$output" =~ $pattern ]]; then return 0; fi
        kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for $pattern"
        sleep 0.2
    done
    fail "waited for $pattern, last saw: $output"
}
owner_pid() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID "string:$1" 2>/dev/null |
        awk '/uint32/ {print $2}'
}
# The name the program holds: the plain one, or its own instance name when another has that.
find_name() {
    local candidate
    for candidate in org.mpris.MediaPlayer2.tunedex "org.mpris.MediaPlayer2.tunedex.instance$pid"; do
        if [ "$(owner_pid "$candidate")" = "$pid" ]; then
            echo "$candidate"
            return
        fi
    done
}

play_over_the_bus() {
    if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || ! gdbus call --session --dest org.freedesktop.DBus \
        --object-path /org/freedesktop/DBus --method org.freedesktop.DBus.GetId >/dev/null 2>&1; then
        echo "no session bus (scripts/test.sh starts one)"
        exit 77
    fi
    mkdir "$prefix/home"
    # From the prefix, away from the build tree.
    (cd "$prefix" && exec "$prefix/bin/tunedex" --home="$prefix/home" --drive=demo) &
    pid=$!
    name=""
    wait_for "^org\.mpris" find_name
    name="$(find_name)"
    wait_for "xesam:trackNumber': <1>" property Metadata
    wait_for "Stopped" property PlaybackStatus
    control Player.Play
    wait_for "Playing" property PlaybackStatus
    control Player.Next
    wait_for "xesam:trackNumber': <2>" property Metadata
    control Player.Pause
    wait_for "Paused" property PlaybackStatus
    control Player.PlayPause
    wait_for "Playing" property PlaybackStatus
    control Quit
    local status=0
    wait "$pid" || status=$?
    pid=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
    [ -f "$prefix/home/tunedex.ini" ] || fail "no settings written at the end"
}

case "$mode" in
    files) check_files ;;
    play) play_over_the_bus ;;
    *) fail "unknown mode $mode" ;;
esac
