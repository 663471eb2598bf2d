#!/bin/sh
# Checks that every C and C++ source in git is as clang-format 14 writes it
# with .clang-format; prints each place it would change and exits non-zero
# when there is one. tools/check_format.sh --fix formats them in place.
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = --fix ]; then
  git ls-files -z '*.c' '*.cc' '*.h' | xargs -0 clang-format-14 -i
else
  git ls-files -z '*.c' '*.cc' '*.h' |
    xargs -0 clang-format-14 --dry-run -Werror
fi
