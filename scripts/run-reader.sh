#!/usr/bin/env bash
# Sets up the machine (Debian packages), builds the reader and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target quillmark
exec build/src/shell/quillmark "$@"
