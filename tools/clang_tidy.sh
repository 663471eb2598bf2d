#!/bin/sh
# Runs clang-tidy (the checks of .clang-tidy) over the product's sources, as
# the linux build BUILD_DIR compiles them: render/, base/, cef/binding and
# cef/common, without their tests and Windows files (which that build does
# not compile). Prints each finding; exits non-zero when there is one.
#
#   tools/clang_tidy.sh build/linux
set -eu
build_dir=$1
cd "$(dirname "$0")/.."
git ls-files 'render/*.cc' 'base/*.cc' 'cef/binding/*.cc' 'cef/common/*.cc' |
  grep -v -e '_unittest\.cc$' -e '_test\.cc$' -e '_win\.cc$' -e '/testing/' |
  xargs -P "${CLANG_TIDY_JOBS:-8}" -n 4 clang-tidy -p "$build_dir" --quiet
