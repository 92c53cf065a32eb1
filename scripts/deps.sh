# Shared by scripts/play, scripts/test and scripts/bench: Debian packages the build needs,
# installed only when dpkg says they are missing, so a warm machine installs nothing.
ROADLINE_PACKAGES=(
  cmake ninja-build g++ pkg-config python3
  libglm-dev nlohmann-json3-dev libsqlite3-dev libbullet-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libgl1-mesa-dri libegl1 libgles2 xvfb xauth libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

# The sanitizer and fuzz builds (scripts/sanitize, scripts/fuzz): clang with its sanitizer and
# libFuzzer runtimes.
ROADLINE_CLANG_PACKAGES=(clang-16 libclang-rt-16-dev)

roadline_install_deps() {
  local missing=()
  for p in "${ROADLINE_PACKAGES[@]}" "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

roadline_build() {
  local dir=$1 type=$2
  cmake -S "$ROADLINE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" >/dev/null
  # ROADLINE_JOBS caps the build on a shared machine.
  cmake --build "$dir" --parallel "${ROADLINE_JOBS:-$(nproc)}"
}
