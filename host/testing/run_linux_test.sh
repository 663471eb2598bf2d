#!/bin/sh
# Runs a test program of the linux build for the windows build's tests:
#   run_linux_test.sh PROGRAM [ARGS...]
set -eu
program=$1
shift
if [ ! -x "$program" ]; then
  echo "$program is missing: the windows end-to-end tests run the linux" \
       "build's host programs. Build the linux preset first" \
       "(cmake --preset linux && cmake --build --preset linux) or point" \
       "RENDER_HOST_BUILD_DIR at a linux build folder." >&2
  exit 1
fi
exec "$program" "$@"
