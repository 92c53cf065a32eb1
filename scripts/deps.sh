# Shared by scripts/play, scripts/test and scripts/bench: Debian packages the build needs,
# installed only when dpkg says they are missing, so a warm machine installs nothing.
ROADLINE_PACKAGES=(
  cmake ninja-build g++ pkg-config python3
  libglm-dev nlohmann-json3-dev libsqlite3-dev libbullet-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libstb-dev fonts-dejavu-core
  fonts-noto-core gettext
  libgl1-mesa-dri libegl1 libgles2 xvfb xauth libimgui-dev
  libgtest-dev libgmock-dev libbenchmark-dev ccache
)

# The sanitizer and fuzz builds (scripts/sanitize, scripts/fuzz): clang with its sanitizer and
# libFuzzer runtimes.
ROADLINE_CLANG_PACKAGES=(clang-16 libclang-rt-16-dev)

# What the browser build (scripts/web) needs beyond the desktop's: the compiler, dpkg-source
# and tclsh (the SQLite amalgamation), fontTools (the Noto faces cut down to the game's
# letters for the page), and the browser for the checks.
ROADLINE_WEB_PACKAGES=(emscripten binaryen dpkg-dev tcl gzip python3-fonttools chromium)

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

# What builds keep between runs lives outside the clone, so a fresh clone on a warm machine
# rebuilds little: ccache's objects and the browser build's libraries. ROADLINE_CACHE moves it
# (scripts/ci-time points it at an empty folder to measure a new machine).
ROADLINE_CACHE=${ROADLINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/roadline}
export CCACHE_DIR=${CCACHE_DIR:-$ROADLINE_CACHE/ccache}
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-8G}
# Objects made in one clone serve another: paths under the clone are hashed relative to it,
# and the working directory that -g writes into objects is left out of the hash.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$ROADLINE_ROOT}
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Precompiled headers: ccache takes them when told that their defines and times may differ.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

# The ccache launcher for CMake, when ccache is there.
roadline_launcher() {
  command -v ccache >/dev/null && echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache" || true
}

# The one native build, which the suite, the soak, the benchmarks and scripts/play share:
# Release, in build/release unless ROADLINE_BUILD_DIR says otherwise.
ROADLINE_BUILD_DIR=${ROADLINE_BUILD_DIR:-$ROADLINE_ROOT/build/release}

roadline_build() {
  local dir=$1 type=$2
  shift 2
  cmake -S "$ROADLINE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" $(roadline_launcher) \
    "$@" >/dev/null
  # ROADLINE_JOBS caps the build on a shared machine.
  cmake --build "$dir" --parallel "${ROADLINE_JOBS:-$(nproc)}"
}

# A sanitizer build (scripts/sanitize, scripts/fuzz) with the compiler in CC and CXX: every
# finding fatal, optimised a little and with line tables only, which keeps its stack traces
# readable and builds faster than full debug information; no benchmarks. Not through ccache:
# clang took a precompiled header that ccache kept from another clone for other files than
# the same headers in this one, and compiled them twice (redefinition errors).
roadline_sanitize_configure() {
  local dir=$1
  shift
  local lines=-g1
  [[ ${CXX:-} == clang* ]] && lines=-gline-tables-only
  cmake -S "$ROADLINE_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 $lines -DNDEBUG" \
    -DROADLINE_SANITIZE=ON -DROADLINE_BENCH=OFF -UCMAKE_CXX_COMPILER_LAUNCHER "$@" >/dev/null
}
