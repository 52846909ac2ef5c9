#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan, checking that no two libraries define one name
# differently (SICOM_CHECK_ODR), a warning stopping the build (program and tests alike), and runs
# every test through ctest (the format check of the sources among them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
# A compiler cache keeps the objects between runs and between clones of the project (paths taken
# relative to the clone): a run after another compiles only what changed.
cache=()
if command -v ccache >/dev/null; then
  cache=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
fi
# Line tables (-g1) are all the sanitizers' reports need, and the build takes a quarter less time
# than with full debug information.
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 \
  -DSICOM_SANITIZE=ON -DSICOM_CHECK_ODR=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "${cache[@]}" >/dev/null
cmake --build build-test
cd build-test
ctest --output-on-failure -j "$(nproc)" --timeout 600
