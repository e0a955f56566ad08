#!/usr/bin/env bash
# Builds and runs all tests: once plainly, once with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
export QT_QPA_PLATFORM=offscreen
status=0
for variant in plain sanitize; do
    dir="$root/build-test-$variant"
    opts=(-DBUILD_BENCH=ON)
    [ "$variant" = sanitize ] && opts=(-DSANITIZE=ON)
    echo "== $variant build"
    "$root/scripts/build.sh" "$dir" "${opts[@]}"
    echo "== $variant tests"
    (cd "$dir" && ctest --output-on-failure -j "$(nproc)") || status=1
done
exit $status
