#!/usr/bin/env bash
# Sets up, builds and runs every test, headless: once normally, once under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

"$here/scripts/setup.sh" release
ctest --test-dir "$here/build/release" --output-on-failure -j "$jobs"

"$here/scripts/setup.sh" asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir "$here/build/asan" --output-on-failure -j "$jobs"
