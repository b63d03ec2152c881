#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LEXI_TARGET=lexidash "$root/scripts/setup.sh" "$root/build"
exec "$root/build/app/lexidash" "$@"
