#!/bin/sh
# render.exe beside the real libcef.dll 3.2454: every import resolves, the
# API hash matches, and started without --type= (as a browser process would
# be) CefExecuteProcess returns -1 at once, so the exit code is 255.
#   real_libcef_load_test.sh WINE_RUN PREFIX RENDER_EXE CEF_BIN_DIR WORK_DIR
# Exits 77 (skipped) when CEF_BIN_DIR has no libcef.dll.
set -u
wine_run=$1 prefix=$2 exe=$3 bin=$4 work=$5
if [ ! -f "$bin/libcef.dll" ]; then
  echo "SKIPPED: no $bin/libcef.dll (tools/cef_runtime.sh, run when the build is configured, fetches it)"
  exit 77
fi
mkdir -p "$work"
for file in libcef.dll icudtl.dat natives_blob.bin snapshot_blob.bin; do
  [ -f "$work/$file" ] || cp "$bin/$file" "$work/$file"
done
cp "$exe" "$work/render.exe"
output=$("$wine_run" "$prefix" "$work/render.exe" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 255 ] || { echo "FAIL: exit code $status, expected 255"; exit 1; }
echo "loaded, hash accepted, browser process answered -1"
