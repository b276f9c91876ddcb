#!/usr/bin/env bash
# Installs every Debian package the build, the programs and the tests need.
# Idempotent: packages already present are left as they are.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libqt6sql6-mysql libmariadb-dev qt6-translations-l10n
  qt6-charts-dev libqt6opengl6-dev qt6-multimedia-dev gstreamer1.0-plugins-good qt6-webengine-dev libqt6svg6
  libsodium-dev zlib1g-dev libcurl4-openssl-dev libzip-dev libxlsxwriter-dev
  mariadb-server mariadb-client
  poppler-utils python3-pyftpdlib python3-openssl xvfb
  # the layouts ask for Arial: its metric twin, so printed text keeps its widths
  fonts-liberation2
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
