#!/usr/bin/env bash
# Configures (once) and builds tavlen-settings into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

# Re-configure when the cache is missing, or when an earlier configure failed
# before it could write the build system.
if [ ! -f build/CMakeCache.txt ] || { [ ! -f build/Makefile ] && [ ! -f build/build.ninja ]; }; then
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build build -j2
