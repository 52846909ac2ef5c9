#!/usr/bin/env bash
# Builds the program, creates the embedded demo database and starts the program on it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSICOM_TESTS=OFF >/dev/null
cmake --build build
# The demo municipality lives under build/demo; GORV.INI beside the program points at it.
build/bin/sicom_demo_db --output "$PWD/build/demo" --ini build/bin/GORV.INI --tool build/bin/zorni8.exe
exec build/bin/sicom "$@"
