#!/bin/sh
# Builds everything with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# warnings as errors, and runs every test (the fuzzer briefly included).
set -e
cd "$(dirname "$0")/.."
CC=clang CXX=clang++ cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DADDCHAIN_SANITIZE=ON -DADDCHAIN_WERROR=ON -DADDCHAIN_FUZZ=ON -DADDCHAIN_BENCH=ON
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j2
