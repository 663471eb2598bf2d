#!/bin/sh
# render.exe beside a libcef.dll of another API: it must stop with its
# mismatch code and name both hashes, before calling the library.
#   api_hash_refusal_test.sh WINE_RUN PREFIX RENDER_EXE BUILT_HASH
set -u
wine_run=$1 prefix=$2 exe=$3 built=$4
output=$("$wine_run" "$prefix" "$exe" --type=renderer 2>&1)
status=$?
printf '%s\n' "$output"
fail() { echo "FAIL: $*"; exit 1; }
[ "$status" -eq 70 ] || fail "exit code $status, expected 70"
case $output in *0000000000000000000000000000000000000000*) ;;
  *) fail "the loaded library's hash is not named" ;; esac
case $output in *"$built"*) ;;
  *) fail "the hash render was built for is not named" ;; esac
echo "refused as it should"
