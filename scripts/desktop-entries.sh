#!/usr/bin/env bash
# Puts Ferlano in the user's application menu: the three menu entries (freedesktop desktop entries) and the
# program's icon in the hicolor theme, under ${XDG_DATA_HOME:-~/.local/share}. Nothing goes outside the
# user's own folder. Running it again brings the entries up to date (the programs' folder may have moved).
#
#   scripts/desktop-entries.sh [PASTA-DOS-PROGRAMAS [PASTA-HICOLOR]]
#
# The programs' folder defaults to $FERLANO_DIR or ~/Ferlano; the hicolor tree to the one a build made.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-${FERLANO_DIR:-$HOME/Ferlano}}"
# The icons of the programs' build (scripts/run), else of the full build (scripts/test).
hicolor_src="${2:-}"
if [ -z "$hicolor_src" ]; then
    hicolor_src="$root/build-programas/icons/hicolor"
    [ -f "$hicolor_src/scalable/apps/ferlano.svg" ] || hicolor_src="$root/build/icons/hicolor"
fi

case "$dir" in
/*) ;;
*) dir="$(pwd)/$dir" ;;
esac
dir="${dir%/}"
if [[ "$dir" == *$'\n'* || "$dir" == *$'\r'* ]]; then
    echo "O nome da pasta dos programas tem uma quebra de linha: o menu não foi atualizado." >&2
    exit 1
fi
if [ ! -f "$hicolor_src/scalable/apps/ferlano.svg" ]; then
    echo "Os ícones não foram gerados ($hicolor_src): compile o Ferlano antes." >&2
    exit 1
fi

# XDG_DATA_HOME counts only when it is an absolute path.
data="${XDG_DATA_HOME:-}"
[[ "$data" == /* ]] || data="$HOME/.local/share"
apps="$data/applications"
icons="$data/icons/hicolor"

# A string value of a desktop entry: backslash and tab escaped.
entry_string() {
    local s="${1//\\/\\\\}"
    printf '%s' "${s//$'\t'/\\t}"
}

# The Exec value that runs the program at the absolute path $1 with no arguments: the path as one quoted
# argument (", `, $ and \ escaped with a backslash inside the quotes, % doubled), then escaped as a string.
entry_exec() {
    local s="$1"
    s="${s//\\/\\\\}"
    s="${s//\"/\\\"}"
    s="${s//\`/\\\`}"
    s="${s//\$/\\\$}"
    s="${s//%/%%}"
    entry_string "\"$s\""
}

# write_entry FILE-ID PROGRAM NAME GENERIC-NAME COMMENT KEYWORDS
write_entry() {
    local id="$1" program="$dir/$2" tmp
    tmp="$(mktemp "$apps/.$id.XXXXXX")"
    cat >"$tmp" <<ENTRY
[Desktop Entry]
Type=Application
Version=1.4
Name=$3
GenericName=$4
Comment=$5
Keywords=$6
Exec=$(entry_exec "$program")
TryExec=$(entry_string "$program")
Path=$(entry_string "$dir")
Icon=ferlano
Terminal=false
Categories=Office;Finance;
StartupWMClass=$2
ENTRY
    chmod 644 "$tmp"
    mv -f "$tmp" "$apps/$id.desktop"
}

mkdir -p "$apps"
write_entry ferlano ferlano "Ferlano" "Finanças pessoais" \
    "Contas, movimentações, contas a pagar e a receber, agenda e contatos" \
    "finanças;contas;banco;caixa;pagar;receber;orçamento;agenda;"
write_entry ferlano-relatorios Quadrix "Ferlano - Relatórios" "Relatórios financeiros" \
    "Relatórios das suas finanças para ver e imprimir" \
    "relatórios;finanças;extrato;imprimir;"
write_entry ferlano-backup Backup "Ferlano - Backup" "Cópia de segurança" \
    "Faça e restaure cópias de segurança dos dados do Ferlano" \
    "backup;cópia;segurança;restaurar;"

for file in "$hicolor_src"/*/apps/ferlano.*; do
    size="$(basename "$(dirname "$(dirname "$file")")")"
    install -D -m 644 "$file" "$icons/$size/apps/$(basename "$file")"
done
# Menus notice new icons by the theme folder's time; a cache made earlier must learn of them too.
touch "$icons"
if [ -f "$icons/icon-theme.cache" ] && command -v gtk-update-icon-cache >/dev/null; then
    gtk-update-icon-cache -q -t -f "$icons" || true
fi
