# Starts a PulseAudio server with a null sink for the tests that play sound, unless one is
# already reachable. Sourced by test.sh before ctest: quiet, safe to run again, and harmless
# when no server can be started (those tests then skip and say why). tunedex_stop_test_audio
# stops only what tunedex_test_audio started and removes the runtime folder it made.
# Needs the Debian packages pulseaudio and pulseaudio-utils.

tunedex_test_audio() {
    command -v pulseaudio >/dev/null 2>&1 || return 0
    command -v pactl >/dev/null 2>&1 || return 0
    pactl info >/dev/null 2>&1 && return 0

    # A runtime folder of our own when there is no usable one (e.g. as root in a container).
    if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -w "${XDG_RUNTIME_DIR}" ]; then
        export XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/tunedex-audio-$(id -u)"
        [ -d "$XDG_RUNTIME_DIR" ] || tunedex_audio_made_runtime_dir=1
        mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR" || return 0
        pactl info >/dev/null 2>&1 && return 0
    fi

    # -n: no default configuration; only what the tests need. Runs as root too, with a warning
    # we do not show.
    pulseaudio -n --daemonize=yes --exit-idle-time=-1 --use-pid-file=yes \
        --load=module-native-protocol-unix \
        --load="module-null-sink sink_name=tunedex_test_sink" >/dev/null 2>&1 || return 0
    tunedex_audio_started=1

    local tries=0
    until pactl info >/dev/null 2>&1 || [ "$tries" -ge 20 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    return 0
}

tunedex_stop_test_audio() {
    if [ -n "${tunedex_audio_started:-}" ]; then
        pulseaudio --kill >/dev/null 2>&1 || true
        local tries=0
        while pactl info >/dev/null 2>&1 && [ "$tries" -lt 20 ]; do
            sleep 0.1
            tries=$((tries + 1))
        done
        unset tunedex_audio_started
    fi
    if [ -n "${tunedex_audio_made_runtime_dir:-}" ]; then
        rm -rf "$XDG_RUNTIME_DIR"
        unset tunedex_audio_made_runtime_dir
    fi
}

tunedex_test_audio
