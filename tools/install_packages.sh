# Installs the Debian packages a build needs, never removing, replacing or
# downgrading a package the machine has. Sourced by ./run, which defines
# step(); tested by tools/install_packages_test.sh. apt's answers are read
# in the C locale, whose prose they are parsed as.
#   install_missing PACKAGE...

# Prints the packages of the section HEADING ("REMOVED", "DOWNGRADED") of
# apt-get's answer on standard input, one a line.
apt_section() {
  awk -v heading="$1" '
    /^The following/ { inside = index($0, heading ":") > 0; next }
    /^  / && inside { for (i = 1; i <= NF; i++) print $i; next }
    { inside = 0 }'
}

# Asks apt, changing nothing, what installing PACKAGE... would do; fails with
# what apt would remove or downgrade (in $conflicts) or with apt's error.
apt_would_keep_all() {
  local answer
  conflicts=
  answer=$(LC_ALL=C apt-get install -s --no-install-recommends "$@" 2>&1) ||
    { conflicts=$(grep '^E:' <<<"$answer"); return 1; }
  conflicts=$(
    apt_section REMOVED <<<"$answer" | sed 's/^/removed: /'
    apt_section DOWNGRADED <<<"$answer" | sed 's/^/downgraded: /')
  [ -z "$conflicts" ]
}

# The libraries libnode itself needs, for when libnode-dev is taken without
# installing it (cmake/v8.cmake).
libnode_libraries() {
  local runtime
  runtime=$(LC_ALL=C apt-cache show --no-all-versions libnode-dev |
            sed -n 's/^Depends:.*\(libnode[0-9]*\) (=.*/\1/p')
  LC_ALL=C apt-cache show --no-all-versions "$runtime" | sed -n 's/^Depends: //p' |
    tr ',' '\n' | sed 's/|.*//; s/(.*//; s/ //g' | grep -v '^node-'
}

# Prints those of PACKAGE... that are not installed.
not_installed() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' ||
      echo "$pkg"
  done
}

# Where installing libnode-dev would take away a package of the machine (a
# Node.js of another vendor), replaces it in $missing by the libraries it
# needs: cmake/v8.cmake then unpacks it into the build folder.
unpack_libnode_if_in_conflict() {
  [[ " ${missing[*]} " == *" libnode-dev "* ]] &&
    apt-cache show libnode-dev >/dev/null 2>&1 || return 0
  local conflicts
  apt_would_keep_all libnode-dev && return 0
  echo "libnode-dev cannot be installed beside this machine's packages" \
       "($(tr '\n' ' ' <<<"$conflicts" | sed 's/ $//')): the linux build" \
       "unpacks it into its build folder instead."
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | grep -vx libnode-dev
                         not_installed $(libnode_libraries))
}

# Installs what is missing, never removing, replacing or downgrading a
# package the machine has: apt is asked first, and where it would, nothing
# is changed and the conflict is named.
install_missing() {
  local missing
  mapfile -t missing < <(not_installed "$@")
  # Any working npm will do; Debian's only where there is none.
  npm --version >/dev/null 2>&1 || missing+=(npm)
  unpack_libnode_if_in_conflict
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      sudo=(sudo)
    else
      echo "Missing packages: ${missing[*]}. Install them as root with:" >&2
      echo "  dpkg --add-architecture i386 && apt-get update && apt-get install --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
  fi
  dpkg --print-foreign-architectures | grep -qx i386 ||
    { step "Adding the i386 architecture (for 32-bit Wine)"
      "${sudo[@]}" dpkg --add-architecture i386; }
  step "Updating apt's package lists"
  "${sudo[@]}" apt-get update -q
  unpack_libnode_if_in_conflict
  [ ${#missing[@]} -eq 0 ] && return 0
  local conflicts
  if ! apt_would_keep_all "${missing[@]}"; then
    echo "./run: installing ${missing[*]} would change what this machine has:" >&2
    sed 's/^/  /' <<<"$conflicts" >&2
    echo "Nothing was changed. Install those packages yourself, choosing what" \
         "to keep, or run ./run on a machine without the conflicting ones." >&2
    exit 1
  fi
  local uris count size
  uris=$(LC_ALL=C apt-get install -qq --print-uris --no-install-recommends "${missing[@]}")
  count=$(grep -c . <<<"$uris" || true)
  size=$(awk '{ s += $3 } END { printf "%.0f", s / 1e6 }' <<<"$uris")
  step "Installing ${missing[*]}: $count packages to download, $size MB"
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q \
    --no-remove --no-install-recommends "${missing[@]}"
}
