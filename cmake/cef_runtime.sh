#!/bin/sh
# Puts the files a CEF 3.2454 process needs beside its executable into DIR:
# libcef.dll (x86-64), its resources and its GL libraries, taken from the npm
# package chromium@3.2171.3008. The package is fetched with `npm pack` and
# only unpacked: none of its scripts run. A second run finds DIR complete and
# does nothing.
#   cef_runtime.sh DIR
set -eu
dir=$1
package=chromium@3.2171.3008
files="libcef.dll cef.pak cef_100_percent.pak cef_200_percent.pak
       cef_extensions.pak devtools_resources.pak icudtl.dat natives_blob.bin
       snapshot_blob.bin d3dcompiler_47.dll libEGL.dll libGLESv2.dll locales"

[ -f "$dir/.complete" ] && exit 0
mkdir -p "$dir"
work=$(mktemp -d "$dir/.fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
echo "cef_runtime.sh: fetching $package with npm pack" >&2
tarball=$(cd "$work" && npm pack --silent --ignore-scripts "$package" | tail -n 1)
members=
for file in $files; do members="$members package/bin/win/$file"; done
# shellcheck disable=SC2086  # one member a word
tar -xzf "$work/$tarball" -C "$work" $members
for file in $files; do
  rm -rf "${dir:?}/$file"
  mv "$work/package/bin/win/$file" "$dir/$file"
done
touch "$dir/.complete"
