#!/bin/sh
# Checks tools/cef_runtime.sh against stand-in `npm`s on PATH: npm's own error
# reaches the user, and a package that is not the pinned one is refused and
# nothing of it unpacked.
#   cef_runtime_test.sh WORK_DIR
. "$(dirname "$0")/test_scaffold.sh"
script=$(cd "$(dirname "$0")" && pwd)/cef_runtime.sh
# NAME NPM_BODY EXPECTED_TEXT...: runs the script with an npm of NPM_BODY;
# it must fail, say each EXPECTED_TEXT and leave its folder without files.
check_refusal() {
  name=$1
  body=$2
  shift 2
  printf '#!/bin/sh\n%s\n' "$body" >"$work/bin/npm"
  chmod +x "$work/bin/npm"
  out=$(PATH="$work/bin:$PATH" sh "$script" "$work/$name" 2>&1) &&
    fail "$name: succeeded"
  for text in "$@"; do
    case $out in
      *"$text"*) ;;
      *) fail "$name: no '$text' in: $out" ;;
    esac
  done
  [ -z "$(ls -A "$work/$name")" ] || fail "$name: left $(ls -A "$work/$name")"
}

check_refusal npm_fails \
  'echo "npm error code SELF_SIGNED_CERT_IN_CHAIN" >&2; exit 1' \
  SELF_SIGNED_CERT_IN_CHAIN "npm pack chromium@3.2171.3008 failed" \
  "certificate is trusted"
# A tarball of the right name whose content is not the registry's.
check_refusal wrong_package \
  'mkdir -p package/bin/win && echo x >package/bin/win/libcef.dll &&
   tar -czf chromium-3.2171.3008.tgz package && echo chromium-3.2171.3008.tgz' \
  "chromium@3.2171.3008 is not the package this build was made for" \
  "Nothing was unpacked"

finish cef_runtime.sh
