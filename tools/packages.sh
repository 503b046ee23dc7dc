# Sourced by play.sh and test.sh: the Debian packages the project builds and runs with, the step that
# installs the missing ones (as root) or names the one command that would, and the optimised build.

BBQ_BUILD_PACKAGES=(
  g++ cmake ninja-build pkg-config
  libtinyxml2-dev rapidjson-dev libpng-dev libjpeg62-turbo-dev libturbojpeg0-dev libfreetype-dev
  libsdl2-dev libsdl2-mixer-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-dev libmp3lame-dev fonts-dejavu-core
  openjdk-17-jdk-headless
)
# What the tests run beside the build: a virtual X server for the window tests, and xdotool to click
# in it through the X server.
BBQ_TEST_PACKAGES=(xvfb xauth xdotool)

bbq_ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages; run this, then start again:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
  echo "Installing missing Debian packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# The optimised build in build/play that play.sh runs and test.sh keeps compiling.
bbq_build_play() {
  cmake -S . -B build/play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBBQ_BUILD_TESTS=OFF -DBBQ_BUILD_BENCHES=ON >/dev/null
  cmake --build build/play -j "$(nproc)"
}
