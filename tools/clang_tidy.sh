#!/bin/sh
# Runs clang-tidy (the checks of .clang-tidy) over the product's sources,
# render/, base/, cef/binding and cef/common without their tests, each as a
# build compiles it: the shared and POSIX files as the linux build LINUX_DIR
# does, the Windows files (_win.cc) as the windows build WINDOWS_DIR does,
# for its mingw-w64 target with that compiler's own C++ and system headers.
# Prints each finding; exits non-zero when there is one.
#
#   tools/clang_tidy.sh build/linux build/windows
set -eu
linux_dir=$1
windows_dir=$2
cd "$(dirname "$0")/.."
jobs=${CLANG_TIDY_JOBS:-8}

product_sources() {
  git ls-files 'render/*.cc' 'base/*.cc' 'cef/binding/*.cc' 'cef/common/*.cc' |
    grep -v -e '_unittest\.cc$' -e '_test\.cc$' -e '/testing/' \
            -e '^base/scoped_temp_dir\.cc$'
}

# The windows build's compiler, its target and the folders of its C++ and
# system headers (not GCC's own, whose intrinsics clang has itself).
compiler=$(sed -n 's/^ *"command": "\([^ ]*\) .*/\1/p' \
             "$windows_dir/compile_commands.json" | head -n 1)
target=$("$compiler" -dumpmachine)
windows_args="--extra-arg=--target=$target"
for dir in $(echo | "$compiler" -xc++ -E -v - 2>&1 |
               sed -n '/^#include <...>/,/^End of search/s/^ //p'); do
  dir=$(realpath "$dir")
  case $dir in
    */include/c++* | "/usr/$target/include")
      windows_args="$windows_args --extra-arg=-isystem$dir" ;;
  esac
done

status=0
product_sources | grep -v '_win\.cc$' |
  xargs -P "$jobs" -n 4 clang-tidy -p "$linux_dir" --quiet || status=1
# shellcheck disable=SC2086  # one argument a word
product_sources | grep '_win\.cc$' |
  xargs -P "$jobs" -n 4 clang-tidy -p "$windows_dir" --quiet $windows_args ||
  status=1
exit $status
