#!/usr/bin/env bash
# scripts/run.sh [tagdesk|tagtune]: builds and runs a program on the simulated reader.
# Without a display it runs on a virtual one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-tagdesk}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
exe=$(find "$root/build" -maxdepth 2 -type f -name "$program" -perm -u+x | head -n 1)
[ -n "$exe" ] || { echo "no program named $program" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a "$exe"
fi
exec "$exe"
