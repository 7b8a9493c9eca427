#!/usr/bin/env bash
# run-test.sh HOME_DIR MODE KEYRING PROGRAM [ARGS...]
#   MODE: offscreen | xvfb      KEYRING: 1 to start a private D-Bus session with an unlocked keyring
# Gives the test its own, freshly emptied HOME and XDG folders, so nothing touches the real user's files.
set -u
home=$1; mode=$2; keyring=$3; shift 3

rm -rf "$home"
mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache"
export XDG_RUNTIME_DIR="$home/runtime"
export QTWEBENGINE_DISABLE_SANDBOX=1
# No session bus unless the test asks for one (KEYRING): "disabled:" keeps libdbus from autolaunching one with
# dbus-launch, a fork from a threaded program that deadlocks in the sanitizers' allocator (Qt's tray icon asks
# the session bus whether a notifier host is there).
export DBUS_SESSION_BUS_ADDRESS=disabled:
# Qt's own high-DPI scaling stays off: the windows scale themselves.
unset QT_SCALE_FACTOR QT_AUTO_SCREEN_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export QT_ENABLE_HIGHDPI_SCALING=0

inner=("$@")
if [ "$keyring" = 1 ]; then
  # A non-empty password: an empty one makes gnome-keyring store secrets in clear.
  inner=(dbus-run-session -- bash -c '
    printf "quorvane-test" | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null
    exec "$@"' keyring "$@")
fi

if [ "$mode" = xvfb ]; then
  unset QT_QPA_PLATFORM
  export QT_QPA_PLATFORM=xcb
  exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -r" "${inner[@]}"
else
  export QT_QPA_PLATFORM=offscreen
  exec "${inner[@]}"
fi
