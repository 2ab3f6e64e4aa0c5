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
    fonts-liberation2 dbus
    xvfb xdotool
    clang libclang-rt-14-dev python3
    wamerican
    wordnet-base dict-elements tzdata dict-gcide dictd
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
