#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with, only those missing;
# the arguments name further packages a script of the project needs.
set -euo pipefail
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-pdf-dev libgl-dev
  libfreexl-dev libgsf-1-dev
  python3-xlrd
  python3   # the fixtures' make_golden.py scripts (the cp950 codec of its standard library)
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-arphic-ukai fonts-arphic-uming
  qt6-translations-l10n
  qt6-wayland   # the program on a Wayland desktop with no X11 beside it
  xvfb xauth    # xvfb-run: the program and its tools on a virtual display
  openssl   # the download tests make throwaway TLS certificates with it
  "$@"
)
missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing Debian packages: ${missing[*]}. Install them as root, or run this as root." >&2
      exit 1
    fi
    SUDO="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
