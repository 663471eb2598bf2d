#!/bin/sh
# Runs a Windows program under Wine in a prefix of the build's own: 32-bit,
# or 64-bit and prepared for CEF when the prefix is made with
# RENDER_WINEARCH=win64 (see wine64_run.sh).
#   wine_run.sh PREFIX PROGRAM [ARGS...]   run PROGRAM
#   wine_run.sh PREFIX --test PROGRAM [ARGS...]
#                                          run a test program; a run in which
#                                          Wine itself crashes is repeated once,
#                                          said on standard error and noted in
#                                          PREFIX.repeats
#   wine_run.sh PREFIX --start             create PREFIX if needed, keep a wineserver up
#   wine_run.sh PREFIX --stop              end that wineserver
set -eu
prefix=$1
shift
# Wine takes only absolute prefixes.
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac
# A prefix that exists keeps the architecture it was made with.
arch=$(sed -n 's/^#arch=//p' "$prefix/system.reg" 2>/dev/null || true)
export WINEPREFIX="$prefix" WINEARCH="${arch:-${RENDER_WINEARCH:-win32}}" WINEDEBUG=-all
# No Mono or Gecko installers, no desktop integration.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export DISPLAY=
# Wine makes file names with the locale's character set: without a UTF-8
# locale (none is set on a bare machine) names outside ASCII cannot be made.
case "${LC_ALL:-${LC_CTYPE:-${LANG:-}}}" in
  *.UTF-8 | *.utf8 | *.UTF8 | *.utf-8) ;;
  *) export LC_ALL=C.UTF-8 ;;
esac

# The loader that runs PROGRAM. `wine` hands a 64-bit program on to wine64
# through start.exe, which reports a wine64 that died as a success: a 64-bit
# prefix runs its programs with wine64 itself, whose status is the program's.
loader=wine
[ "$WINEARCH" = win64 ] && loader=/usr/lib/wine/wine64

# In the prefix's own registry view: a bare `wine reg` of a 64-bit prefix may
# be the 32-bit program.
view=
[ "$WINEARCH" = win64 ] && view=/reg:64
reg_add() {
  wine reg add "$1" /v "$2" /d "$3" /f $view >/dev/null 2>&1
}

# No crash debugger: Wine reports a crash with its address and the process
# ends at once, instead of winedbg dumping it or hanging for minutes.
disable_crash_debugger() {
  reg_add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' \
    Debugger false
}

# Headless with the null graphics driver (the only display mode this prefix
# ever sees), and the fonts Chromium asks for mapped to fonts-liberation: a
# renderer without them faults on the first page with text.
prepare_for_cef() {
  reg_add 'HKCU\Software\Wine\Drivers' Graphics null
  fonts='HKCU\Software\Wine\Fonts\Replacements'
  reg_add "$fonts" 'Times New Roman' 'Liberation Serif'
  reg_add "$fonts" Arial 'Liberation Sans'
  reg_add "$fonts" 'Courier New' 'Liberation Mono'
}

prepare() {
  disable_crash_debugger
  [ "$WINEARCH" != win64 ] || prepare_for_cef
}

# A prefix is ready once it also starts no crash debugger, and a 64-bit one
# once it is prepared for CEF; a prefix made before that was asked is then
# prepared, once.
stamp=$prefix/.ready-no-debugger
[ "$WINEARCH" = win64 ] && stamp=$prefix/.ready-cef

ensure_prefix() {
  [ -f "$stamp" ] && return 0
  mkdir -p "$prefix"
  (
    flock 9
    if [ ! -f "$prefix/.ready" ]; then
      wineboot -i >/dev/null 2>&1
      # Programs whose name says so see Windows XP instead of the default.
      wine reg add 'HKCU\Software\Wine\AppDefaults\winxp_probe.exe' \
        /v Version /d winxp /f >/dev/null 2>&1
      prepare
      wineserver -w
      touch "$prefix/.ready" "$stamp"
    elif [ ! -f "$stamp" ]; then
      # Through the prefix's server, which may be a persistent one.
      prepare
      touch "$stamp"
    fi
  ) 9>"$prefix.lock"
}

case "${1:-}" in
  # Neither the server nor Wine's services may hold the caller's output open.
  --start)
    ensure_prefix
    # Fails when a server already runs for the prefix; that one is kept.
    wineserver -p </dev/null >/dev/null 2>&1 || true
    wineboot </dev/null >/dev/null 2>&1 ;;
  --stop) wineserver -k 2>/dev/null || true ;;
  # Wine itself (not the program: its faults end in an exit code) can die of
  # SIGSEGV: its i386 ntdll faults in a signal handler when a process exits
  # while one of its threads is still starting. The test programs let their
  # one thread finish starting first (base/testing/gtest_main_win.cc); should
  # Wine die all the same, the run is repeated once, said and noted.
  --test)
    shift
    ensure_prefix
    status=0
    "$loader" "$@" || status=$?
    [ "$status" -eq 139 ] || exit "$status"
    echo "wine_run.sh: Wine crashed (SIGSEGV) running $*; running it once more" >&2
    echo "$*" >>"$prefix.repeats"
    exec "$loader" "$@" ;;
  *) ensure_prefix; exec "$loader" "$@" ;;
esac
