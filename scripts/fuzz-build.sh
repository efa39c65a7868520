#!/usr/bin/env bash
# Configures and builds the libFuzzer targets with clang, as the README's
# fuzz build does, into a folder of their own (default build/fuzz). It runs
# none of them: a campaign is started by hand (tests/fuzz/CMakeLists.txt).
#
#   scripts/fuzz-build.sh [BUILD_DIR]
#
# Without clang it says so and does nothing. The build has no optimisation
# and no debug information, which is what keeps it quick enough for ./test.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/fuzz}

if ! command -v clang >/dev/null 2>&1 || ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz-build: clang is not installed; the fuzz targets are not built"
    exit 0
fi
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$dir" -DFUZZ=ON -DCMAKE_BUILD_TYPE= "${launcher[@]}" >/dev/null
cmake --build "$dir" -j2 --target fuzzers
echo "fuzz-build: the fuzz targets are built in $dir/tests/fuzz"
