#!/usr/bin/env bash
# scripts/debian-packages.sh with stand-ins for id, sudo, apt-get and dpkg-query on a PATH of their own:
# as root apt-get runs directly, as a user through sudo (which, like the real one, starts the command with a
# clean environment), and with neither it names the packages and stops without running apt-get. Every way,
# apt-get sees DEBIAN_FRONTEND=noninteractive.
#   bash tests/scripts/debian_packages_test.sh SOURCE_DIR
set -euo pipefail
helper="$1/scripts/debian-packages.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/train-ride-packages-XXXXXX")"
trap 'rm -rf "$work"' EXIT
passes=0 failures=0
check() { # what, then a command that must succeed
  local what="$1"
  shift
  if "$@"; then
    passes=$((passes + 1))
  else
    echo "FAIL: $what" >&2
    failures=$((failures + 1))
  fi
}

bin="$work/bin"
mkdir "$bin"
for tool in env cat grep; do ln -s "$(command -v "$tool")" "$bin/$tool"; done
cat >"$bin/apt-get" <<STUB
#!$BASH
echo "apt-get \$* frontend=\${DEBIAN_FRONTEND:-unset}" >>"$work/calls"
STUB
cat >"$bin/dpkg-query" <<STUB
#!$BASH
[ "\${*: -1}" = installed-one ] && printf 'install ok installed'
exit 0
STUB
cat >"$bin/sudo-stub" <<STUB
#!$BASH
echo "sudo \$1" >>"$work/calls"
exec "$bin/env" -i PATH="$bin" "\$@"
STUB
chmod +x "$bin"/*

# Runs the helper as user `uid`, with or without sudo on the PATH.
run() {
  local uid="$1" sudo="$2"
  rm -f "$work/calls" "$bin/sudo" "$bin/id"
  printf '#!%s\necho %s\n' "$BASH" "$uid" >"$bin/id"
  chmod +x "$bin/id"
  [ "$sudo" = with-sudo ] && ln -s "$bin/sudo-stub" "$bin/sudo"
  PATH="$bin" "$BASH" -c 'set -euo pipefail; source "$0"
    mapfile -t missing < <(missing_packages installed-one fonts-comfortaa cmake)
    install_packages "${missing[@]}"' "$helper" >"$work/out" 2>&1
}

check "as root: apt-get itself, without questions" run 0 no-sudo
check "as root: only the missing packages" \
  grep -qx 'apt-get install -y -qq --no-install-recommends fonts-comfortaa cmake frontend=noninteractive' "$work/calls"
check "as root: the lists updated first" grep -qx 'apt-get update -qq frontend=noninteractive' "$work/calls"
check "as root: no sudo" bash -c "! grep -q '^sudo' '$work/calls'"

check "as a user: through sudo" run 1000 with-sudo
check "as a user: sudo starts env" grep -qx 'sudo env' "$work/calls"
check "as a user: DEBIAN_FRONTEND reaches apt-get through sudo" \
  grep -qx 'apt-get install -y -qq --no-install-recommends fonts-comfortaa cmake frontend=noninteractive' "$work/calls"

stopped=yes
run 1000 no-sudo && stopped=no
check "as a user without sudo: stops with an error" test "$stopped" = yes
check "as a user without sudo: names what to install" grep -q 'apt-get install fonts-comfortaa cmake' "$work/out"
check "as a user without sudo: apt-get never runs" test ! -e "$work/calls"

check "nothing missing: nothing runs" bash -c "
  rm -f '$work/calls'; printf '#!%s\necho 1000\n' '$BASH' >'$bin/id'
  PATH='$bin' '$BASH' -c 'source \"\$0\"; install_packages' '$helper' && test ! -e '$work/calls'"

echo "debian-packages: $passes checks passed, $failures failed"
exit $((failures > 0))
