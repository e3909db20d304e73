#!/usr/bin/env bash
# Sets up, builds and starts the application.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$here/scripts/setup.sh" release
exec "$here/build/release/Sources/ORUVENApp/oruven" "$@"
