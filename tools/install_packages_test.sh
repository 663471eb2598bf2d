#!/usr/bin/env bash
# Checks tools/install_packages.sh against stand-ins for apt-get, apt-cache,
# dpkg, dpkg-query, id and npm on PATH: what it installs, and that it changes
# nothing where apt would remove or downgrade a package.
#   install_packages_test.sh WORK_DIR
. "$(dirname "$0")/test_scaffold.sh"
lib=$(cd "$(dirname "$0")" && pwd)/install_packages.sh
export WORK=$work

# apt-get: answers a simulation as $work/simulation says (for the whole list,
# or, when it names libnode-dev alone, as $work/libnode says), translated
# unless LC_ALL is C; records every call that would change the machine.
cat >"$work/bin/apt-get" <<'EOF_APT'
#!/bin/sh
case " $* " in
  *" -s "*)
    answer=$WORK/simulation
    [ "$(echo "$*" | awk '{ print $NF }')" = libnode-dev ] && answer=$WORK/libnode
    # In the German the checks ask for (LANGUAGE), unless LC_ALL is C.
    if [ "${LC_ALL:-}" = C ]; then
      cat "$answer"
    else
      sed 's/^The following packages will be REMOVED:/Die folgenden Pakete werden ENTFERNT:/
           s/^The following packages will be DOWNGRADED:/Die folgenden Pakete werden HERUNTERGESTUFT:/' "$answer"
    fi
    grep -q '^E:' "$answer" && exit 100
    exit 0 ;;
  *" --print-uris "*)
    echo "'http://deb/a.deb' a.deb 2500000 SHA256:0"
    echo "'http://deb/b.deb' b.deb 500000 SHA256:0" ;;
  *) echo "apt-get $*" >>"$WORK/changes" ;;
esac
EOF_APT
cat >"$work/bin/apt-cache" <<'EOF_CACHE'
#!/bin/sh
case $* in
  *libnode-dev) echo "Depends: libssl-dev (>= 1.1.1~), libnode108 (= 18.20.4)" ;;
  *libnode108) echo "Depends: libuv1 (>= 1.44.1), libc6 (>= 2.34), node-acorn (>= 6), libcares | libcares-alt" ;;
esac
EOF_CACHE
cat >"$work/bin/dpkg-query" <<'EOF_QUERY'
#!/bin/sh
grep -qx "$(echo "$*" | awk '{ print $NF }')" "$WORK/installed" || exit 1
echo "install ok installed"
EOF_QUERY
printf '#!/bin/sh\necho i386\n' >"$work/bin/dpkg"
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
chmod +x "$work"/bin/*

removes_nodejs='The following packages will be REMOVED:
  nodejs
The following NEW packages will be installed:
  libnode108 libnode-dev'
downgrades='The following packages will be DOWNGRADED:
  libfoo libbar'

# NAME INSTALLED SIMULATION LIBNODE NPM_STATUS EXIT PACKAGES EXPECTED...
# installs PACKAGES on a machine that has INSTALLED, where apt answers
# SIMULATION for them and LIBNODE for libnode-dev alone, and npm --version
# exits NPM_STATUS. It must exit EXIT, and each EXPECTED must hold:
# "+word" / "-word": the packages installed do / do not hold the word;
# "none": nothing was installed; "untouched": not even apt's lists were
# updated; "says:text": the output holds text.
check() {
  local name=$1 installed=$2 simulation=$3 libnode=$4 npm_status=$5
  local expected_exit=$6 packages=$7
  shift 7
  printf '%s\n' $installed >"$work/installed"
  printf '%s\n' "$simulation" >"$work/simulation"
  printf '%s\n' "$libnode" >"$work/libnode"
  printf '#!/bin/sh\nexit %d\n' "$npm_status" >"$work/bin/npm"
  chmod +x "$work/bin/npm"
  rm -f "$work/changes"
  local out rc=0
  # shellcheck disable=SC2086  # one package a word
  out=$(PATH="$work/bin:$PATH" LANGUAGE=de bash -c \
        '. "$0"; step() { echo "==> $*"; }; install_missing "$@"' \
        "$lib" $packages 2>&1) || rc=$?
  [ "$rc" -eq "$expected_exit" ] || fail "$name: exit $rc, expected $expected_exit: $out"
  local installs="" want
  [ -f "$work/changes" ] && installs=$(grep ' install -y ' "$work/changes" || true)
  for want in "$@"; do
    case $want in
      none) [ -z "$installs" ] || fail "$name: installed: $installs" ;;
      untouched) [ ! -f "$work/changes" ] || fail "$name: changed: $(cat "$work/changes")" ;;
      says:*) [[ $out == *"${want#says:}"* ]] || fail "$name: does not say '${want#says:}': $out" ;;
      +*) [[ " $installs " == *" ${want#+} "* ]] || fail "$name: did not install ${want#+}: $installs" ;;
      -*) [[ " $installs " != *" ${want#-} "* ]] || fail "$name: installed ${want#-}: $installs" ;;
    esac
  done
  [[ -z $installs || $installs == *" --no-remove "* ]] || fail "$name: installs without --no-remove"
}

check "nothing missing" "cmake libnode-dev" "" "" 0 0 "cmake libnode-dev" untouched
check "missing installed with its size" "" "" "" 0 0 "cmake g++" \
  +cmake +g++ -npm "says:2 packages to download, 3 MB"
check "npm only where none works" "cmake" "" "" 127 0 "cmake" +npm
check "libnode-dev unpacked beside a vendor's nodejs" "libc6" "" "$removes_nodejs" 0 0 \
  "cmake libnode-dev" +cmake +libuv1 +libcares -libnode-dev -libc6 -node-acorn \
  "says:libnode-dev cannot be installed beside this machine's packages (removed: nodejs)"
check "a removal refused" "" "$removes_nodejs" "" 0 1 "cmake wine" none \
  "says:removed: nodejs" "says:Nothing was changed"
check "a downgrade refused" "" "$downgrades" "" 0 1 "cmake" none \
  "says:downgraded: libfoo" "says:downgraded: libbar"
check "apt's own error shown" "" "E: Unable to correct problems, you have held broken packages." \
  "" 0 1 "cmake" "says:E: Unable to correct problems" -cmake

finish install_packages.sh
