#!/usr/bin/env bash
# The full form of the crash and concurrency runs: 1 000 kills of a saving process, four
# processes of 2 500 saves each, four of 250 with another process holding the write lock 3 s
# now and then, and four of 700 saves of the whole mix (receptions, budgets, service orders,
# the configuration and the item-form layout). Each run works on a fresh demo workspace and
# exits non-zero on any fault.
# Usage: scripts/reliability.sh [build directory] [work directory] [crash|concurrent|held|mix ...]
# (the runs named, in that order; all four when none is named)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
work="${2:-$(mktemp -d)}"
shift $(( $# < 2 ? $# : 2 ))
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=(crash concurrent held mix)
cmake --build "$build" -j2 --target k9rma-torture
torture="$build/tools/k9rma-torture"
for run in "${runs[@]}"; do
    case "$run" in
        crash) "$torture" crash 1000 "$work/crash" --fresh ;;
        concurrent) "$torture" concurrent 4 2500 "$work/concurrent" --fresh ;;
        held) "$torture" concurrent 4 250 "$work/held" --fresh --hold ;;
        mix) "$torture" concurrent 4 700 "$work/mix" --fresh --mix ;;
        *) echo "unknown run: $run (crash, concurrent, held or mix)" >&2; exit 2 ;;
    esac
done
