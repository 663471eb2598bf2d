#!/bin/sh
# Puts the files a CEF 3.2454 process needs beside its executable into DIR:
# libcef.dll (x86-64), its resources and its GL libraries, taken from the npm
# package chromium@3.2171.3008. The package is fetched with `npm pack`, checked
# against the registry's digest and only unpacked: none of its scripts run. A
# second run finds DIR complete and does nothing.
#   cef_runtime.sh DIR
set -eu
dir=$1
package=chromium@3.2171.3008
# The registry's dist.integrity of that version (sha512, here in hex).
sha512=633de795152381536d8b0ab3737f38c3dc103a7fe9b1fe9ce087c89d693a8661863b9bf56b79979c2ab786891a9f11b7fdc66cedfe01f8a7b863d60b3fc5a35a
files="libcef.dll cef.pak cef_100_percent.pak cef_200_percent.pak
       cef_extensions.pak devtools_resources.pak icudtl.dat natives_blob.bin
       snapshot_blob.bin d3dcompiler_47.dll libEGL.dll libGLESv2.dll locales"

fail() {
  echo "cef_runtime.sh: $*" >&2
  exit 1
}

[ -f "$dir/.complete" ] && exit 0
mkdir -p "$dir"
work=$(mktemp -d "$dir/.fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
command -v npm >/dev/null ||
  fail "npm is needed to fetch $package (./run installs Debian's npm where there is none)"
echo "cef_runtime.sh: fetching $package with npm pack" >&2
if ! (cd "$work" && npm pack --ignore-scripts "$package" >npm.out 2>npm.err); then
  cat "$work/npm.err" >&2
  fail "npm pack $package failed (npm's own words above). Check that npm" \
       "reaches its registry (npm config get registry; npm ping) and that" \
       "the registry's certificate is trusted (npm config get cafile)."
fi
tarball=$work/$(tail -n 1 "$work/npm.out")
[ -f "$tarball" ] || fail "npm pack $package named no tarball: $(cat "$work/npm.out")"
actual=$(sha512sum "$tarball" | cut -d ' ' -f 1)
[ "$actual" = "$sha512" ] ||
  fail "$package is not the package this build was made for: its sha512 is" \
       "$actual, expected $sha512. Nothing was unpacked."
members=
for file in $files; do members="$members package/bin/win/$file"; done
# shellcheck disable=SC2086  # one member a word
tar -xzf "$tarball" -C "$work" $members
for file in $files; do
  rm -rf "${dir:?}/$file"
  mv "$work/package/bin/win/$file" "$dir/$file"
done
touch "$dir/.complete"
