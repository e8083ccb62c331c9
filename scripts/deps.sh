# Sourced by the other scripts: installs the Debian packages the build and the tests need, when missing.
# desktop-file-utils and libglib2.0-bin (gio) check the menu entries the way the desktop reads them; sqlite3 is
# the stock shell the tests check the data file with. trayer (a tray), dunst (a notification service),
# dbus-daemon and dbus-bin (a session bus and its monitor) give the tray watcher's test a desktop under Xvfb.
PACKAGES="build-essential cmake pkg-config qt6-base-dev qt6-svg-dev libsqlite3-dev libsodium-dev \
qt6-translations-l10n fonts-liberation2 xvfb xauth poppler-utils desktop-file-utils libglib2.0-bin \
libofx-dev sqlite3 trayer dunst dbus-daemon dbus-bin"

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

# Everything, tests and benchmarks included, for scripts/test.
ferlano_build() {
    local root="$1"
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" -j2
}

# Only what the programs' folder holds (the four programs, the new databases, the icons), optimised and
# without the tests, in a folder of its own so that it never rebuilds what scripts/test built.
FERLANO_PROGRAMS_BUILD=build-programas
ferlano_build_programs() {
    local root="$1"
    cmake -S "$root" -B "$root/$FERLANO_PROGRAMS_BUILD" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DFERLANO_BENCH=OFF >/dev/null
    cmake --build "$root/$FERLANO_PROGRAMS_BUILD" -j2 --target ferlano Quadrix Backup fotosel Sentrava databases ferlano_icons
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
