#!/bin/sh
# The render.exe that this build makes, run where it was built, with a
# libcef.dll of ours (the counting fakes; fake_libcef_dll.cc) in the current
# folder, where Windows looks for it after render's own folder:
#  - started as a renderer it lives a renderer's life, whose every step the
#    library checks: it must say "every check passed" and return 0;
#  - the same library answering another API hash: render stops with 70,
#    naming both hashes, before it calls anything else (which would end it
#    with 99).
#   fake_libcef_test.sh WINE_RUN PREFIX RENDER_EXE FAKE_LIBCEF_DIR BUILT_HASH
set -u
wine_run=$1 prefix=$2 exe=$3 fake_dir=$4 built=$5
fail() { echo "FAIL: $*"; exit 1; }

# The data file, in the prefix's local application-data folder.
app_data=
for folder in "$prefix"/drive_c/users/*/AppData/Local; do
  case $folder in */users/Public/*) ;; *) [ -d "$folder" ] && app_data=$folder ;; esac
done
[ -n "$app_data" ] || fail "$prefix has no drive_c/users/<user>/AppData/Local"
data_dir=$app_data/Tallowbrook
rm -rf "$data_dir"
mkdir -p "$data_dir" || fail "cannot make $data_dir"
trap 'rm -rf "$data_dir"' EXIT
auth=auth-of-the-fake-libcef
token=token-of-the-fake-libcef
printf '{"auth":"%s","token":"%s"}' "$auth" "$token" >"$data_dir/_db_cef_data.dat"

cd "$fake_dir" || fail "no folder $fake_dir"
[ ! -e "$(dirname "$exe")/libcef.dll" ] ||
  fail "a libcef.dll beside $exe would be loaded in place of the fake"

echo "== render.exe as a renderer"
output=$(FAKE_LIBCEF_AUTH=$auth FAKE_LIBCEF_TOKEN=$token \
         "$wine_run" "$prefix" "$exe" --type=renderer 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || fail "exit code $status, expected 0"
case $output in *"fake libcef: every check passed"*) ;;
  *) fail "the fake libcef did not pass every check" ;; esac

echo "== render.exe beside a libcef of another API"
other=0123456789abcdef0123456789abcdef01234567
output=$(FAKE_LIBCEF_API_HASH=$other "$wine_run" "$prefix" "$exe" --type=renderer 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 70 ] || fail "exit code $status, expected 70"
case $output in *"$other"*) ;; *) fail "the loaded library's hash is not named" ;; esac
case $output in *"$built"*) ;; *) fail "the hash render was built for is not named" ;; esac
echo "lived a renderer's life, and refused another API"
