#!/usr/bin/env bash
# Makes the release package from the tree's last commit.
#   tools/package.sh [DIST]      DIST: where the package goes (default dist/)
# A fresh build folder, build/package, of the windows preset builds
# render.exe and its debug file; DIST then holds
#   render-VERSION-windows-x86.zip        render.exe, README.txt, LICENSE,
#                                         THIRD_PARTY_NOTICES.md
#   render-VERSION-windows-x86-debug.zip  render.exe.debug, BUILDINFO.txt
#   SHA256SUMS                            both archives and render.exe
# Both archives unpack into one folder, render-VERSION-windows-x86. Their
# bytes follow from the commit and the toolchain alone: every file in them
# carries the commit's time.
set -euo pipefail
dist=$(realpath -m "${1:-$(dirname "$0")/../dist}")
cd "$(dirname "$0")/.."

step() { printf '\n==> %s\n' "$*"; }

changes=$(git status --porcelain)
if [ -n "$changes" ]; then
  echo "tools/package.sh: the tree has changes not committed; a package is" \
       "made from a commit only (commit or stash them):" >&2
  echo "$changes" >&2
  exit 1
fi

version=$(cat VERSION)
name=render-$version-windows-x86
commit=$(git rev-parse HEAD)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
build=build/package

step "Building render.exe $version ($commit) in a fresh $build"
rm -rf "$build"
cmake --preset windows -B "$build" >/dev/null
cmake --build "$build" --target render

step "Writing $dist"
# What made the bytes: the commit and the packages of the toolchain.
toolchain=(binutils-mingw-w64-i686 gcc-mingw-w64-i686-win32
           g++-mingw-w64-i686-win32 mingw-w64-i686-dev libjsoncpp-dev cmake
           ninja-build python3 zlib1g)
{
  echo "render $version"
  echo "commit $commit"
  echo "SOURCE_DATE_EPOCH $SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" +%Y-%m-%dT%H:%M:%SZ))"
  echo "built by tools/package.sh with these Debian packages (jsoncpp from the"
  echo "source package of libjsoncpp-dev's version):"
  dpkg-query -W -f '  ${Package} ${Version}\n' "${toolchain[@]}" | LC_ALL=C sort -u
} >"$build/BUILDINFO.txt"

out=$build/dist
mkdir -p "$out"
# Debian's Python, with Debian's zlib: another zlib may deflate otherwise.
/usr/bin/python3 tools/make_zip.py "$out/$name.zip" "$name" \
  render.exe="$build/render/render.exe" README.txt=docs/package/README.txt \
  LICENSE=LICENSE THIRD_PARTY_NOTICES.md=THIRD_PARTY_NOTICES.md
/usr/bin/python3 tools/make_zip.py "$out/$name-debug.zip" "$name" \
  render.exe.debug="$build/render/render.exe.debug" \
  BUILDINFO.txt="$build/BUILDINFO.txt"
(
  cd "$out"
  sha256sum "$name.zip" "$name-debug.zip"
  echo "$(sha256sum <"../render/render.exe" | cut -d ' ' -f 1)  $name/render.exe"
) >"$out/SHA256SUMS"

mkdir -p "$dist"
cp "$out/$name.zip" "$out/$name-debug.zip" "$out/SHA256SUMS" "$dist/"
ls -l "$dist/$name.zip" "$dist/$name-debug.zip" "$dist/SHA256SUMS"
cat "$dist/SHA256SUMS"
