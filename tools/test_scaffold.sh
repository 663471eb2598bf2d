# The frame of the scripts' tests (tools/*_test.sh), sourced with the test's
# WORK_DIR as its first argument: a fresh $work with an empty $work/bin for
# the stand-in commands put first on PATH, fail to count a failed check, and
# finish NAME, last, to say the outcome and end with the test's status.
set -u
work=$1
rm -rf "$work"
mkdir -p "$work/bin"
failures=0

# TEXT...: a failed check.
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# NAME: prints that every check of NAME passed, when they did; fails when one
# did not.
finish() {
  [ "$failures" -eq 0 ] && echo "$1: every check passed"
  [ "$failures" -eq 0 ]
}
