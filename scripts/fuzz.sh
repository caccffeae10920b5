#!/usr/bin/env bash
# Builds the fuzz targets with clang-14 and libFuzzer (address and undefined-behaviour
# sanitizers) into build-fuzz (or $K9_FUZZ_BUILD_DIR) and runs each for a number of executions.
#   scripts/fuzz.sh [RUNS] [TARGET...]     RUNS defaults to 1000000; targets default to all.
# K9_FUZZ_SECONDS caps each target's time (default: no cap).
# New inputs found are kept in build-fuzz/corpus/<target>; a crash stops the run and leaves
# its input as build-fuzz/crash-*. Copy such an input into tests/fuzz/corpus/<target> once fixed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${K9_FUZZ_BUILD_DIR:-$root/build-fuzz}"
runs="${1:-1000000}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(formula pfg con spr blobs help workgroups entrytext sqlquery itemlayout)

if ! command -v clang++-14 >/dev/null 2>&1; then
  K9_WITH_CLANG=1 bash "$root/scripts/install-deps.sh"
fi

flags="-g -O1 -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="" \
  -DK9_FUZZ=ON -DK9_WERROR=OFF >/dev/null
cmake --build "$build" --parallel "${K9_JOBS:-$(nproc)}" --target $(printf 'fuzz_%s ' "${targets[@]}")

# A small quarantine of freed blocks: the targets that read, write and read again through Qt's
# strings otherwise grow towards the memory limit over a million inputs.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:quarantine_size_mb=32"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
# The file-reading targets write every input to a file: keep it in memory where possible.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR="${TMPDIR:-/dev/shm}"
status=0
for t in "${targets[@]}"; do
  work="$build/corpus/$t"
  mkdir -p "$work"
  start=$(date +%s)
  if "$build/tests/fuzz/fuzz_$t" -runs="$runs" -timeout=10 -rss_limit_mb=2048 \
       -max_total_time="${K9_FUZZ_SECONDS:-0}" \
       -artifact_prefix="$build/crash-$t-" "$work" "$root/tests/fuzz/corpus/$t" \
       >"$build/fuzz-$t.log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
  fi
  line=$(grep -E '^#[0-9]+.*(DONE|pulse|NEW|REDUCE)' "$build/fuzz-$t.log" | tail -1 || true)
  echo "fuzz_$t: $result in $(( $(date +%s) - start )) s; ${line:-see $build/fuzz-$t.log}"
done
exit $status
