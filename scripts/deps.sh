# Sourced by the other scripts: installs the Debian packages the build and the tests need, when missing.
# desktop-file-utils and libglib2.0-bin (gio) check the menu entries the way the desktop reads them.
# trayer (a tray), dunst (a notification service), dbus-daemon and dbus-bin (a session bus and its monitor)
# give the tray watcher's test a desktop under Xvfb.
PACKAGES="build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libsqlite3-dev libsodium-dev \
qt6-translations-l10n fonts-liberation2 xvfb xauth poppler-utils desktop-file-utils libglib2.0-bin \
libofx-dev trayer dunst dbus-daemon dbus-bin"

ferlano_deps() {
    local missing=""
    for p in $PACKAGES; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    echo "Instalando pacotes que faltam:$missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

ferlano_build() {
    local root="$1"
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" -j2
}

# The same build, silent unless it fails (then its whole log is shown).
ferlano_build_quiet() {
    local root="$1" log
    log="$(mktemp)"
    if ! ferlano_build "$root" >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}
