#!/usr/bin/env bash
# Installs the reader into a temporary prefix with cmake --install, as a packager would, and
# starts the installed program offscreen as a user who cannot write to its folder, with only
# its settings prepared: a temporary XDG configuration folder naming the sample discs' folders.
# The program must reach the start menu, open an article, end cleanly, keep its own files
# (the copy of disc 1's database, notes, highlights) in the XDG data folder and leave the
# installed tree as it was installed.
# Usage: install-and-start.sh BUILD_DIR QMBUILD QMTOOL CONTENT_DIR
#        install-and-start.sh --drive PROGRAM   (the part that runs as that user, on its own bus)
set -u

. "$(dirname "$0")/session.sh"

if [ "${1:-}" = --drive ]; then
    "$2" &
    pid=$!
    trap 'kill -TERM "$pid" 2>/dev/null' EXIT
    # The start menu needs neither Qt Multimedia (it comes with the movie and sound module, at
    # the first movie or sound) nor an image plugin (the bundles hold PNG pictures).
    wait_for "the start menu" true call MainMenu IsWaiting
    for library in libQt6Multimedia /imageformats/; do
        if grep -q "$library" "/proc/$pid/maps"; then
            echo "the installed reader holds $library at its start menu"
            exit 1
        fi
    done
    leave_start_menu_for_search_topics
    call Application GotoArticle string:102 >/dev/null
    wait_for "article 102" 000102 call Application GetCurrentArticle
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    [ "$status" -eq 0 ] || { echo "the installed reader ended with status $status"; exit 1; }
    exit 0
fi

build=$1 qmbuild=$2 qmtool=$3 content=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" --strip >/dev/null || { echo "cmake --install failed"; exit 1; }
for file in bin/quillmark lib/quillmark/quillmark lib/quillmark/libqm_media_player.so \
            lib/quillmark/quillmark.ini lib/quillmark/qm_app.rcc \
            lib/quillmark/qm_res0.rcc lib/quillmark/qm_res1.rcc lib/quillmark/qm_res2.rcc \
            share/applications/org.quillmark.Reader.desktop \
            share/icons/hicolor/32x32/apps/org.quillmark.Reader.png \
            share/icons/hicolor/256x256/apps/org.quillmark.Reader.png; do
    [ -e "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -L "$prefix/bin/quillmark" ] || { echo "bin/quillmark is not a link to the program"; exit 1; }
installed=$(cd "$prefix" && find . | sort)

"$qmbuild" --content "$content" --out "$work/discs" --core-only >/dev/null ||
    { echo "disc build failed"; exit 1; }
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data HOME=$work/home
export XDG_RUNTIME_DIR=$work/runtime
export QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_CONFIG_HOME/quillmark" "$XDG_DATA_HOME" "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The settings the reader copies from beside the program at its first start, then the discs'
# folders, as the reader's Options would name them.
settings=$XDG_CONFIG_HOME/quillmark/quillmark.ini
cp "$prefix/lib/quillmark/quillmark.ini" "$settings"
"$qmtool" settings "$settings" set Files DataDir "$work/discs/disc1/info_dat/" >/dev/null
"$qmtool" settings "$settings" set Files CD2 "$work/discs/disc2/info_dat/" >/dev/null

# The installed tree belongs to root and its folders are not writable by others: root itself
# could write there, so the program runs as an ordinary user when the test runs as root.
runas=()
if [ "$(id -u)" -eq 0 ]; then
    runas=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
    chown -R 65534:65534 "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$HOME" "$XDG_RUNTIME_DIR"
fi
"${runas[@]}" dbus-run-session -- "$0" --drive "$prefix/bin/quillmark" || exit 1

mine=$XDG_DATA_HOME/quillmark
for file in qm03d2.mdb TITLELNK.DAT sticky.nte hilite.dat; do
    [ -f "$mine/$file" ] || { echo "the reader keeps no $file in $mine"; ls -la "$mine"; exit 1; }
done
grep -qi '^NormalExit=Y' "$settings" || { echo "the settings in $settings were not written"; exit 1; }
[ "$(cd "$prefix" && find . | sort)" = "$installed" ] ||
    { echo "the installed tree changed"; diff <(echo "$installed") <(cd "$prefix" && find . | sort); exit 1; }
echo "the installed reader opened an article and kept its files under the XDG folders"
