#!/usr/bin/env bash
# Runs ./run test on a new Debian bookworm that has a Node.js of another
# vendor, and checks that set-up took nothing away from it.
#
# The machine is a throw-away root (debootstrap --variant=minbase) with a
# package "nodejs" 20.20.2-1nodesource1 made with equivs that provides,
# conflicts with and replaces nodejs-dev, nodejs-legacy and npm, as the
# vendor's does, and this machine's node and npm where the vendor puts them. Needs root,
# debootstrap, equivs, a node and npm on PATH, and Debian's mirror; takes
# about half an hour. It starts from a new ROOT each time. Run by hand:
#   tests/install/vendor_node_test.sh [ROOT]   (default /var/tmp/render-vendor-node)
set -euo pipefail
checkout=$(cd "$(dirname "$0")/../.." && pwd)
root=${1:-/var/tmp/render-vendor-node}
vendor_version=20.20.2-1nodesource1

log() { printf '\n=== %s\n' "$*"; }

mounted=()
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" || true; done
}
trap cleanup EXIT

log "Making a bare bookworm in $root"
if grep -q " $root/" /proc/mounts; then
  echo "Something is still mounted below $root (an earlier run ended early): unmount it first." >&2
  exit 1
fi
rm -rf --one-file-system "$root"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian

log "The machine's apt sources, certificate authorities and npm configuration"
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null || true
cp -a /etc/apt/apt.conf.d/. "$root/etc/apt/apt.conf.d/"
# Authorities of the machine's own (ca-certificates rebuilds the bundle from
# these when it is installed), and the bundle itself for npm before that.
mkdir -p "$root/etc/ssl/certs" "$root/usr/local/share/ca-certificates"
cp -a /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
cp /etc/ssl/certs/ca-certificates.crt "$root/etc/ssl/certs/"
for rc in /etc/npmrc /usr/etc/npmrc "$HOME/.npmrc"; do
  [ -f "$rc" ] && mkdir -p "$root$(dirname "$rc")" && cp "$rc" "$root$rc"
done

log "The vendor's nodejs $vendor_version (equivs) and a node and npm of its own"
work=$(mktemp -d)
cat >"$work/nodejs" <<EOF
Section: web
Priority: optional
Standards-Version: 4.6.2
Package: nodejs
Version: $vendor_version
Architecture: amd64
Provides: nodejs-dev, nodejs-legacy, npm
Conflicts: nodejs-dev, nodejs-legacy, npm
Replaces: nodejs-dev, nodejs-legacy, npm
Description: Node.js of another vendor (a test stand-in)
EOF
(cd "$work" && equivs-build nodejs >/dev/null)
cp "$work"/nodejs_*.deb "$root/tmp/"
rm -rf "$work"
# Where the vendor puts them, so that npm reads its configuration from the
# same place (/usr/etc/npmrc) as the machine's.
node_dir=$(dirname "$(dirname "$(readlink -f "$(command -v node)")")")
mkdir -p "$root/usr/lib/node_modules"
cp "$(readlink -f "$(command -v node)")" "$root/usr/bin/node"
cp -a "$node_dir/lib/node_modules/npm" "$root/usr/lib/node_modules/"
ln -sf ../lib/node_modules/npm/bin/npm-cli.js "$root/usr/bin/npm"

for fs in proc sys dev dev/pts dev/shm; do
  mount --bind "/$fs" "$root/$fs"
  mounted+=("$root/$fs")
done
in_root() { chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"; }
in_root dpkg -i "/tmp/nodejs_${vendor_version}_amd64.deb" >/dev/null

log "A fresh clone of this checkout in $root/src"
rm -rf "$root/src"
git clone -q "$checkout" "$root/src"

in_root dpkg-query -W -f='${Package}:${Architecture} ${Version}\n' | sort >"$root/tmp/before.txt"
node_before=$(in_root node --version)
log "./run test in the new root"
start=$(date +%s)
rc=0
in_root bash -c 'cd /src && ./run test' || rc=$?
echo "./run test: exit code $rc after $(( $(date +%s) - start )) s"
in_root dpkg-query -W -f='${Package}:${Architecture} ${Version}\n' | sort >"$root/tmp/after.txt"
node_after=$(in_root node --version)

log "What set-up changed"
lost=0
while read -r pkg version; do
  now=$(awk -v p="$pkg" '$1 == p { print $2 }' "$root/tmp/after.txt")
  if [ -z "$now" ]; then
    echo "REMOVED: $pkg $version"; lost=1
  elif dpkg --compare-versions "$now" lt "$version"; then
    echo "DOWNGRADED: $pkg $version -> $now"; lost=1
  elif [ "$pkg" = nodejs:amd64 ] && [ "$now" != "$version" ]; then
    echo "REPLACED: $pkg $version -> $now"; lost=1
  fi
done <"$root/tmp/before.txt"
echo "packages: $(wc -l <"$root/tmp/before.txt") before, $(wc -l <"$root/tmp/after.txt") after"
echo "node --version: $node_before before, $node_after after"
[ "$node_before" = "$node_after" ] || lost=1
if [ "$lost" -eq 0 ]; then
  echo "Nothing was removed, replaced or downgraded."
fi
[ "$lost" -eq 0 ] && [ "$rc" -eq 0 ]
