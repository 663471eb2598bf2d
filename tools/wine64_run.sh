#!/bin/sh
# wine_run.sh for a 64-bit prefix prepared for CEF; the same arguments.
RENDER_WINEARCH=win64 exec "$(dirname "$0")/wine_run.sh" "$@"
