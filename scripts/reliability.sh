#!/usr/bin/env bash
# The full form of the crash and concurrency runs: 1 000 kills of a saving process, four
# processes of 2 500 saves each, and four of 250 with another process holding the write lock
# 3 s now and then. Each run works on a fresh demo workspace and exits non-zero on any fault.
# Usage: scripts/reliability.sh [build directory] [work directory]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
work="${2:-$(mktemp -d)}"
cmake --build "$build" -j2 --target k9rma-torture
torture="$build/tools/k9rma-torture"
"$torture" crash 1000 "$work/crash" --fresh
"$torture" concurrent 4 2500 "$work/concurrent" --fresh
"$torture" concurrent 4 250 "$work/held" --fresh --hold
