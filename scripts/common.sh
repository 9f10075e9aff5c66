# Shared by the README's commands: installs what is missing and configures the build.
# shellcheck shell=bash

KELVORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the build and the tests need; a script that needs more (the benchmarks'
# virtual display, the icons' renderer) brings it itself.
KELVORA_PACKAGES=(g++ cmake make qt6-base-dev libgl1-mesa-dev libqcustomplot-dev
  libqcustomplot2.1-qt6 qt6-svg-dev zlib1g-dev libbenchmark-dev fonts-liberation
  fonts-dejavu-core desktop-file-utils appstream dpkg-dev lintian libfontconfig-dev)

kelvora_install() {
  local missing=()
  local pkg
  for pkg in "${KELVORA_PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install ${missing[*]}" >&2; return 1; }
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# kelvora_build PRESET [cmake --build options...]: configures the preset's build folder (see
# CMakePresets.json; quick when nothing changed, and so the preset's options always hold, also
# when they changed since the last build), then builds incrementally.
kelvora_build() {
  local preset=$1
  shift
  (cd "$KELVORA_ROOT" && cmake --preset "$preset" >/dev/null &&
    cmake --build --preset "$preset" -j"$(nproc)" "$@")
}
