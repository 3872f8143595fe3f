# Starts a private D-Bus session bus for the tests of the desktop's media controls, so they never
# reach the user's own desktop. Sourced by test.sh before ctest: quiet, and harmless when no bus
# can be started (those tests then skip and say why). tunedex_stop_test_session_bus stops only
# the bus tunedex_test_session_bus started and puts the previous address back.
# Needs the Debian packages dbus-daemon, dbus-bin (dbus-send) and libglib2.0-bin (gdbus).

tunedex_test_session_bus() {
    command -v dbus-daemon >/dev/null 2>&1 || return 0
    [ -n "${tunedex_bus_pid:-}" ] && return 0
    local reply
    reply="$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>/dev/null)" ||
        return 0
    local address pid
    address="$(printf '%s\n' "$reply" | sed -n 1p)"
    pid="$(printf '%s\n' "$reply" | sed -n 2p)"
    [ -n "$address" ] && [ -n "$pid" ] || return 0
    tunedex_bus_pid="$pid"
    tunedex_bus_previous_address="${DBUS_SESSION_BUS_ADDRESS-}"
    tunedex_bus_had_address="${DBUS_SESSION_BUS_ADDRESS+set}"
    export DBUS_SESSION_BUS_ADDRESS="$address"
    return 0
}

tunedex_stop_test_session_bus() {
    [ -n "${tunedex_bus_pid:-}" ] || return 0
    kill "$tunedex_bus_pid" 2>/dev/null || true
    local tries=0
    while kill -0 "$tunedex_bus_pid" 2>/dev/null && [ "$tries" -lt 20 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    if [ -n "$tunedex_bus_had_address" ]; then
        export DBUS_SESSION_BUS_ADDRESS="$tunedex_bus_previous_address"
    else
        unset DBUS_SESSION_BUS_ADDRESS
    fi
    unset tunedex_bus_pid tunedex_bus_previous_address tunedex_bus_had_address
}

tunedex_test_session_bus
