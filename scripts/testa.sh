#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (CTest starts a private MariaDB server).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DBUILD_TESTING=ON > /dev/null
ninja -C build
cd build
ctest -j"$(nproc)" --output-on-failure --timeout 1200
