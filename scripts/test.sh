#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# K9_SANITIZE=1 builds instead with -fsanitize=address,undefined into build-asan (or
# $K9_BUILD_DIR) and runs the whole suite there; K9_SANITIZE=libs runs only the tests of the
# widget-free libraries (and builds only them), for machines where the whole suite is too slow.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

sanitize="${K9_SANITIZE:-0}"
if [ "$sanitize" = 0 ]; then
  bash "$root/scripts/build.sh"
  build="${K9_BUILD_DIR:-$root/build}"
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
  exit 0
fi

build="${K9_BUILD_DIR:-$root/build-asan}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
# -O1 and line tables only: the sanitizers' reports keep their file and line, and the build
# takes far less time than with -O2 and full debugging information (docs/reliability.md).
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"

if [ "$sanitize" = libs ]; then
  # The tests of the libraries below the windows: every test whose directory has no window.
  filter='^(core|data|tools|service|reports|scheduling|consultation|catalogue|config)_|^fuzz_'
  mapfile -t tests < <(ctest --test-dir "$build" -N | sed -n 's/^ *Test *#[0-9]*: //p' | grep -E "$filter")
  cmake --build "$build" --parallel "$jobs" --target "${tests[@]}"
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs" -R "$filter"
else
  cmake --build "$build" --parallel "$jobs"
  ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
fi
