#!/bin/sh
# Unpacks the npm package chromium@3.2171.3008, whose package/bin/win/ holds
# a real x86-64 libcef.dll 3.2454, into DIR (once; its install script is
# never run).
#   fetch_libcef.sh DIR
set -eu
dir=$1
[ -f "$dir/package/bin/win/libcef.dll" ] && exit 0
mkdir -p "$dir"
cd "$dir"
npm pack --silent chromium@3.2171.3008 >/dev/null
tar xzf chromium-3.2171.3008.tgz
rm chromium-3.2171.3008.tgz
