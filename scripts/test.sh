#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test three times:
# with GCC plain, with GCC under AddressSanitizer and
# UndefinedBehaviorSanitizer, and with Clang. Warnings are errors here.
# Window tests run offscreen, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

# build_and_test DIR [cmake options...]: configures, builds and runs ctest.
build_and_test() {
  local dir=$1
  shift
  cmake -S . -B "$dir" -G Ninja -DTAMSEL_WARNINGS_AS_ERRORS=ON "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

echo "=== GCC: plain build and tests"
CXX=g++ build_and_test build -DCMAKE_BUILD_TYPE=RelWithDebInfo

echo "=== GCC: AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
# Qt keeps some allocations until exit; leak detection stays off for the tests.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  CXX=g++ build_and_test build-asan -DCMAKE_BUILD_TYPE=Debug -DTAMSEL_SANITIZE=ON -DTAMSEL_BENCH=OFF

echo "=== Clang: build and tests"
CXX=clang++ build_and_test build-clang -DCMAKE_BUILD_TYPE=RelWithDebInfo
