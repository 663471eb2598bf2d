#!/bin/sh
# Checks tools/wine_run.sh against a stand-in `wine` on PATH: the locale it
# gives Wine, the crash debugger it turns off, and the repeat of a run in
# which Wine itself crashed.
#   wine_run_test.sh WORK_DIR
. "$(dirname "$0")/test_scaffold.sh"
runner=$(dirname "$0")/wine_run.sh
mkdir -p "$work/prefix"
touch "$work/prefix/.ready" "$work/prefix/.ready-no-debugger"
# The stand-in prints its locale, notes its arguments in $work/calls and ends
# as $work/status says, once each line: the first line is used and removed.
cat >"$work/bin/wine" <<'WINE'
#!/bin/sh
echo "LC_ALL=${LC_ALL:-} LANG=${LANG:-} args=$*"
echo "$*" >>"$WORK/calls"
status=$(head -n 1 "$WORK/status")
sed -i 1d "$WORK/status"
exit "${status:-0}"
WINE
chmod +x "$work/bin/wine"

# NAME ENVIRONMENT... : the locale Wine sees.
check_locale() {
  name=$1
  expected=$2
  shift 2
  echo 0 >"$work/status"
  got=$(env -u LANG -u LC_ALL -u LC_CTYPE "$@" PATH="$work/bin:$PATH" \
        WORK="$work" "$runner" "$work/prefix" prog.exe)
  case $got in
    "$expected"*) ;;
    *) fail "$name: wine saw '$got', not '$expected'" ;;
  esac
}
check_locale "no locale" "LC_ALL=C.UTF-8 LANG="
check_locale "C locale" "LC_ALL=C.UTF-8 LANG=C" LANG=C
check_locale "UTF-8 LANG kept" "LC_ALL= LANG=en_US.UTF-8" LANG=en_US.UTF-8
check_locale "UTF-8 LC_ALL kept" "LC_ALL=C.utf8 LANG=C" LANG=C LC_ALL=C.utf8

# A 32-bit prefix made before the crash debugger was turned off gets it once,
# in its own registry view.
rm -f "$work/prefix/.ready-no-debugger" "$work/calls"
printf '0\n0\n0\n' >"$work/status"
for run in 1 2; do
  PATH="$work/bin:$PATH" WORK="$work" "$runner" "$work/prefix" prog.exe \
    >/dev/null
done
aedebug='reg add HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug /v Debugger /d false /f'
[ "$(grep -cxF "$aedebug" "$work/calls")" -eq 1 ] ||
  fail "crash debugger: not turned off once: $(cat "$work/calls")"
[ "$(grep -cx prog.exe "$work/calls")" -eq 2 ] ||
  fail "crash debugger: the program did not run twice"

# A crash of Wine (139) is repeated once, said and noted; the repeat's status
# counts. Any other status is final.
rm -f "$work/prefix.repeats"
printf '139\n3\n' >"$work/status"
PATH="$work/bin:$PATH" WORK="$work" "$runner" "$work/prefix" --test t.exe a \
  >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 3 ] || fail "crash: status $status, not the repeat's 3"
[ "$(grep -c 'args=t.exe a' "$work/out")" -eq 2 ] || fail "crash: not run twice"
grep -q 'Wine crashed (SIGSEGV) running t.exe a; running it once more' \
  "$work/err" || fail "crash: the repeat is not said: $(cat "$work/err")"
[ "$(cat "$work/prefix.repeats" 2>/dev/null)" = "t.exe a" ] ||
  fail "crash: the repeat is not noted in prefix.repeats"

printf '1\n0\n' >"$work/status"
PATH="$work/bin:$PATH" WORK="$work" "$runner" "$work/prefix" --test t.exe \
  >"$work/out" 2>&1
status=$?
[ "$status" -eq 1 ] || fail "failure: status $status, not 1"
[ "$(grep -c 'args=t.exe' "$work/out")" -eq 1 ] || fail "failure: repeated"
[ "$(wc -l <"$work/prefix.repeats")" -eq 1 ] || fail "failure: noted"

# A program run without --test is never repeated.
printf '139\n0\n' >"$work/status"
PATH="$work/bin:$PATH" WORK="$work" "$runner" "$work/prefix" t.exe \
  >"$work/out" 2>&1
status=$?
[ "$status" -eq 139 ] || fail "launched: status $status, not 139"

finish wine_run.sh
