#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs every test through ctest, then links
# the programs once more with link-time optimisation to catch two definitions of one type
# (scripts/check-odr.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSICOM_SANITIZE=ON >/dev/null
cmake --build build-test
(cd build-test && ctest --output-on-failure -j "$(nproc)" --timeout 600)
scripts/check-odr.sh build-odr
