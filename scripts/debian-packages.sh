# Sourced by the scripts that install Debian packages (install-deps.sh, web.sh).
#   missing_packages NAME...   prints the names of those not installed, one a line
#   install_packages NAME...   installs them: as root directly, else through sudo; with neither, says what to
#                              install and stops the script
# apt-get runs without questions (DEBIAN_FRONTEND=noninteractive), passed through sudo with env, since sudo
# does not keep the caller's environment.

missing_packages() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

install_packages() {
  (($#)) || return 0
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "These Debian packages are missing: $*" >&2
      echo "This script installs them as root or through sudo, and neither is available here." >&2
      echo "Install them as root, then run it again:  apt-get install $*" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$@"
}
