#!/usr/bin/env bash
# Checks the release package of tools/package.sh, made in two fresh clones of
# the tree's files (committed there as they are now).
#   package_test.sh build CLONES   clones into CLONES/one and, deeper,
#                                  CLONES/2/two; packages one, then two
#                                  under another time zone, umask and locale
#   package_test.sh same CLONES    both packages are the same bytes
#   package_test.sh contents CLONES RENDER_EXE
#                                  one's package holds exactly its files,
#                                  RENDER_EXE (the image the image test
#                                  checks) as render.exe, sums that match,
#                                  and a debug file that is render.exe's
# The checks work in CLONES.same and CLONES.contents.
set -uo pipefail
# Byte order for ls, sort and grep; each package run sets a locale of its own.
export LC_ALL=C
mode=$1
clones=$(realpath -m "$2")
src=$(cd "$(dirname "$0")/.." && pwd)
work_dir=$clones
[ "$mode" = build ] || work_dir=$clones.$mode
. "$(dirname "$0")/test_scaffold.sh" "$work_dir"
version=$(cat "$src/VERSION")
name=render-$version-windows-x86
one=$clones/one
two=$clones/2/two

# clone DEST: the tree's files as they are, tracked or not (what .gitignore
# leaves), committed with the last commit's time.
clone() {
  local dest=$1 date
  date=$(git -C "$src" log -1 --format=%cI)
  mkdir -p "$dest"
  (
    cd "$src" &&
      git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' file; do
        [ -e "$file" ] && printf '%s\0' "$file"
      done | xargs -0 cp -P --parents -t "$dest"
  ) || return 1
  git -C "$dest" init -q -b main &&
    git -C "$dest" add -A &&
    GIT_AUTHOR_DATE=$date GIT_COMMITTER_DATE=$date \
      git -C "$dest" -c user.name=render -c user.email=render@invalid \
      commit -q -m "The tree under test"
}

# package CLONE UMASK [ENV...]: tools/package.sh in CLONE, its output in
# CLONE.log.
package() {
  local dir=$1 mask=$2
  shift 2
  echo "packaging $dir (umask $mask $*)"
  if ! (cd "$dir" && umask "$mask" && env "$@" tools/package.sh >"$dir.log" 2>&1); then
    tail -n 40 "$dir.log"
    fail "tools/package.sh failed in $dir (whole output: $dir.log)"
  fi
}

build() {
  clone "$one" || fail "cloning into $one"
  clone "$two" || fail "cloning into $two"
  [ "$failures" -eq 0 ] || { finish "package build"; exit 1; }
  package "$one" 022 TZ=UTC LC_ALL=C.UTF-8
  # Later, elsewhere, otherwise set up: nothing of it may show.
  package "$two" 077 TZ=Asia/Shanghai LC_ALL=C
  [ -f "$two/dist/SHA256SUMS" ] || fail "$two has no package"
}

same() {
  local file
  for file in render/render.exe render/render.exe.debug BUILDINFO.txt; do
    cmp "$one/build/package/$file" "$two/build/package/$file" ||
      fail "$file differs between the clones"
  done
  [ "$(ls "$one/dist")" = "$(ls "$two/dist")" ] ||
    fail "the clones' dist folders list other files"
  for file in "$name.zip" "$name-debug.zip" SHA256SUMS; do
    cmp "$one/dist/$file" "$two/dist/$file" ||
      fail "dist/$file differs between the clones"
  done
  echo "digests of both clones:"
  cat "$one/dist/SHA256SUMS"
}

contents() {
  local render_exe=$1 dist=$one/dist unpacked=$work/unpacked
  [ "$(ls "$dist")" = "$(printf '%s\n' SHA256SUMS "$name-debug.zip" "$name.zip")" ] ||
    fail "dist holds $(ls "$dist" | tr '\n' ' ')"
  rm -rf "$unpacked" && mkdir -p "$unpacked"
  # The archives' entries, in order, with their time and mode; then both
  # unpacked into one folder.
  SOURCE_DATE_EPOCH=$(git -C "$one" log -1 --format=%ct) \
    /usr/bin/python3 - "$dist/$name.zip" "$dist/$name-debug.zip" \
    "$unpacked" "$name" <<'PY' || fail "the archives' entries (above)"
import os, sys, time, zipfile
main, debug, unpacked, name = sys.argv[1:]
expected_time = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]) // 2 * 2)[:6]
expected = {
    main: [("LICENSE", 0o644), ("README.txt", 0o644),
           ("THIRD_PARTY_NOTICES.md", 0o644), ("render.exe", 0o755)],
    debug: [("BUILDINFO.txt", 0o644), ("render.exe.debug", 0o755)],
}
ok = True
for archive, entries in expected.items():
    with zipfile.ZipFile(archive) as z:
        got = [(i.filename, i.external_attr >> 16, i.date_time, i.extra)
               for i in z.infolist()]
        want = [(f"{name}/{n}", 0o100000 | mode, expected_time, b"")
                for n, mode in entries]
        if got != want:
            print(f"{os.path.basename(archive)}:\n  got  {got}\n  want {want}")
            ok = False
        z.extractall(unpacked)
sys.exit(0 if ok else 1)
PY
  local folder=$unpacked/$name file
  cmp "$folder/render.exe" "$render_exe" ||
    fail "the package's render.exe is not the one the image test checks ($render_exe)"
  for file in LICENSE README.txt:docs/package/README.txt THIRD_PARTY_NOTICES.md; do
    cmp "$folder/${file%%:*}" "$src/${file#*:}" ||
      fail "the package's ${file%%:*} is not the tree's ${file#*:}"
  done

  cp "$dist/$name.zip" "$dist/$name-debug.zip" "$unpacked/"
  [ "$(cut -d ' ' -f 3 "$dist/SHA256SUMS")" = \
    "$(printf '%s\n' "$name.zip" "$name-debug.zip" "$name/render.exe")" ] ||
    fail "SHA256SUMS lists $(cut -d ' ' -f 3 "$dist/SHA256SUMS" | tr '\n' ' ')"
  (cd "$unpacked" && sha256sum --check --strict "$dist/SHA256SUMS") ||
    fail "SHA256SUMS does not match the package"

  # render.exe carries no debug information and names its debug file with
  # that file's CRC; the debug file maps code to sources by their paths in
  # the tree, and neither names a folder of the machine.
  local exe=$folder/render.exe debug=$folder/render.exe.debug
  i686-w64-mingw32-objdump -h "$exe" | grep -q ' \.debug_' &&
    fail "render.exe has debug sections"
  i686-w64-mingw32-objcopy --dump-section .gnu_debuglink="$work/debuglink" \
    "$exe" "$work/render.exe.tmp" || fail "render.exe has no debug link"
  /usr/bin/python3 - "$work/debuglink" "$debug" <<'PY' || fail "the debug link (above)"
import sys, zlib
link = open(sys.argv[1], "rb").read()
name = link[:link.index(b"\0")]
crc = int.from_bytes(link[-4:], "little")
actual = zlib.crc32(open(sys.argv[2], "rb").read())
if name != b"render.exe.debug" or crc != actual:
    sys.exit(f"the link names {name!r} with CRC {crc:08x}; the file's is {actual:08x}")
PY
  local address line
  address=$(i686-w64-mingw32-nm "$debug" | awk '/ _wWinMain@16$/ { print $1 }')
  line=$(i686-w64-mingw32-addr2line -e "$debug" "0x$address")
  [[ $line =~ ^\./render/render_main_win\.cc:[0-9]+$ ]] ||
    fail "the debug file puts wWinMain (0x$address) at '$line'"
  for file in "$exe" "$debug"; do
    for folder_name in "$one" "$two" "$src"; do
      grep -q -a -F "$folder_name" "$file" &&
        fail "$(basename "$file") names the folder $folder_name"
    done
  done

  grep -q -x "commit $(git -C "$one" rev-parse HEAD)" "$folder/BUILDINFO.txt" ||
    fail "BUILDINFO.txt does not name the commit: $(cat "$folder/BUILDINFO.txt")"
  local newest
  newest=$(sed -n 's/^## \[\([0-9][^]]*\)\].*/\1/p' "$src/CHANGELOG.md" | head -n 1)
  [ "$newest" = "$version" ] ||
    fail "CHANGELOG.md's newest release is $newest, not VERSION's $version"
}

case $mode in
  build) build ;;
  same) same ;;
  contents) contents "$3" ;;
  *) echo "package_test.sh: unknown mode $mode" >&2; exit 2 ;;
esac
finish "package $mode"
