#!/usr/bin/env bash
# Links the programs with link-time optimisation and -Werror=odr: the linker then sees the types
# of all the objects a program links at once, and two different types (or classes whose inline
# members differ) under one name stop the build. A plain link keeps one copy of such an inline
# function without a word, and the other library then runs it on its own type.
# Compiled without optimisation or debug information, tests and benchmarks left out: only the
# check is wanted, and each program's link does it.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-odr}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON \
  -DSICOM_TESTS=OFF -DSICOM_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS=-O0 -Werror=odr -Werror=lto-type-mismatch" >/dev/null
cmake --build "$build"
