# Shared by ./play and ./test: install what the build needs, configure and build.
# shellcheck shell=bash

# What building and playing the game needs (./play installs only these).
MINICHORES_PLAY_PACKAGES=(
  cmake
  g++
  ninja-build
  pkg-config
  libsqlite3-dev
  libplist-dev
  libstb-dev
  libpng-dev
  zlib1g-dev
  libfmt-dev
  libfast-float-dev
  nlohmann-json3-dev
  libsdl2-dev
  libsdl2-mixer-dev
  fonts-dejavu-core
  # the asset pack: pictures drawn with librsvg, cairo and pango, sounds made with sox and espeak
  librsvg2-dev
  libcairo2-dev
  libpango1.0-dev
  sox
  libsox-fmt-mp3
  espeak-ng
  fonts-comic-neue
  fonts-leckerli-one
)

# What ./test needs besides (test and benchmark libraries, the second compiler, the virtual
# display of the window tests, the formatter).
MINICHORES_TEST_PACKAGES=(
  git
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  xvfb
  xauth
  xdotool
  clang-14
  libclang-rt-14-dev
  clang-format
)

# ensure_packages NAME...: installs the missing ones of these Debian packages when run as root;
# otherwise prints the one command to run.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Run: sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

jobs_count() { nproc 2>/dev/null || echo 2; }

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1
  shift
  cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
    cmake --build "$ROOT/$dir" -j "$(jobs_count)"
}
