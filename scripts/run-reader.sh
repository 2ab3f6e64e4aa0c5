#!/usr/bin/env bash
# Sets up the machine (Debian packages), builds the reader, builds the sample discs when they
# are missing or older than their sources, points the reader's settings at them and starts it
# on its start menu.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quillmark qm_bundles qmbuild qmtool

# The sample discs: disc 1 and disc 2 of the encyclopedia in content/ and of the generated
# tier and dictionary made from Debian's data, as installed copies. The stamp lists the data files the build
# found, so data installed or removed since also rebuilds them; the simulations' modules (not their
# folder, which every configure touches) count as sources.
discs=$PWD/discs
stamp=$discs/.built
data_files=(/usr/share/wordnet/data.noun /usr/share/zoneinfo/zone.tab
            /usr/share/zoneinfo/iso3166.tab /usr/share/dictd/elements.dict.dz
            /usr/share/dictd/gcide.index /usr/share/dictd/gcide.dict.dz
            /usr/share/kgeography/world.kgm)
present=$(ls "${data_files[@]}" 2>/dev/null || true)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$present" ] ||
   [ -n "$(find content build/tools/builder/qmbuild $present -newer "$stamp" -print -quit)" ] ||
   [ -n "$(find build/tools/sims -name '*.so' -newer "$stamp" -print -quit)" ]; then
    build/tools/builder/qmbuild --content content --out "$discs"
    printf '%s' "$present" > "$stamp"
fi

# The settings file beside the program names the installed data folder of each disc.
program_dir=build/src/shell
settings=$program_dir/quillmark.ini
build/tools/qmtool/qmtool settings "$settings" set Files DataDir "$discs/disc1/info_dat/"
build/tools/qmtool/qmtool settings "$settings" set Files CD2 "$discs/disc2/info_dat/"

# The start menu's splash picture: the sample discs carry none, so the one the art generator
# drew beside the program is named in the settings.
if [ -z "$(find "$discs/disc1/info_dat" -maxdepth 1 -iname splash.bmp -print -quit)" ]; then
    build/tools/qmtool/qmtool settings "$settings" set Files Splash "$PWD/$program_dir/splash.bmp"
fi

# The monthly feature: the sample site's feature article goes into the download folder under
# the name of this month's feature when the folder holds none, so the article window opens it
# at start-up (without one it opens the fallback article, 199999).
download=$(build/tools/qmtool/qmtool settings "$settings" get Online Download 2>/dev/null || true)
download=${download:-$program_dir/download}
year=$(date +%Y) month=$(date +%m)
feature=$(printf 'yb%01d%02d9%02d' $((year / 1000)) $((year % 100)) $((10#$month)))
# (The site's Back in Time articles are yb0NNNNN files; its features are named for years from 2000.)
site_feature=$(ls "$discs"/site/yb2*.rcv 2>/dev/null | tail -1)
if [ -n "$site_feature" ] && [ -z "$(find "$download" -maxdepth 1 -name "$feature.*" -print -quit 2>/dev/null)" ]; then
    mkdir -p "$download"
    cp "$site_feature" "$download/$feature.rcv"
fi
# The site offers this month's feature too, as the service does, so Update Now fetches it again
# once the downloaded files are deleted.
if [ -n "$site_feature" ] && [ ! -f "$discs/site/$feature.rcv" ]; then
    cp "$site_feature" "$discs/site/$feature.rcv"
fi

# The content database lives beside the program, where the reader also records updates:
# it is copied there only when missing, so nothing the reader saved is overwritten. The Voze
# Duvizad title file and its index go with it: an update writes them again from the database.
database=$discs/disc1/info_dat/qm03d2.mdb
if [ -f "$database" ] && [ ! -f "$program_dir/qm03d2.mdb" ]; then
    cp "$database" "$program_dir/qm03d2.mdb"
    cp "$discs/disc1/info_dat/Jlshow.dat" "$discs/disc1/info_dat/Jlshow.ndx" "$program_dir/"
fi
if [ ! -f "$program_dir/Jlshow.dat" ]; then
    cp "$discs/disc1/info_dat/Jlshow.dat" "$discs/disc1/info_dat/Jlshow.ndx" "$program_dir/"
fi

# The title links of the discs' keyword index are read from the program's folder; they belong
# to the discs, so the copy follows every build of them.
cp "$discs/disc1/info_dat/TITLELNK.DAT" "$program_dir/TITLELNK.DAT"
# So are the Browse Media window's lists of every media item of each disc.
cp "$discs"/disc1/info_dat/Jlookcd[12].dat "$discs"/disc1/info_dat/Jlookcd[12].ndx "$program_dir/"

exec build/src/shell/quillmark "$@"
