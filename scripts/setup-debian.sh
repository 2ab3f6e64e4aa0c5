#!/usr/bin/env bash
# Installs, without questions, the Debian packages the project needs to build, test and run.
# Only packages that are missing are installed; a machine that has them all is left alone.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6svg6
    qt6-qpa-plugins libgl-dev
    libsqlite3-dev zlib1g-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev libxapian-dev
    libgeographiclib-dev
    fonts-liberation2 dbus
    xvfb xdotool openbox x11-utils imagemagick
    clang libclang-rt-14-dev python3
    wamerican hyphen-en-us libhyphen-dev
    wordnet-base dict-elements tzdata dict-gcide dictd kgeography-data
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The sample atlas is drawn from Natural Earth's public-domain low-resolution countries and
# cities, which python3-geopandas carries as data files. Only those files are unpacked, to
# the folder the disc builder reads; the package and its Python dependencies stay uninstalled.
naturalearth=/usr/local/share/quillmark/naturalearth
if [ ! -f "$naturalearth/naturalearth_lowres/naturalearth_lowres.shp" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    if (cd "$work" && apt-get download -qq python3-geopandas >/dev/null 2>&1); then
        dpkg-deb -x "$work"/python3-geopandas_*.deb "$work/x"
        datasets=$(find "$work/x" -type d -path '*geopandas/datasets' | head -n 1)
        "${sudo_cmd[@]}" mkdir -p "$naturalearth"
        "${sudo_cmd[@]}" cp -r "$datasets/naturalearth_lowres" "$datasets/naturalearth_cities" \
            "$naturalearth/"
    else
        echo "python3-geopandas could not be downloaded: the sample atlas is drawn without it"
    fi
fi
