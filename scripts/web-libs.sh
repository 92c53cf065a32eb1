# The libraries of the browser build, compiled to WebAssembly from Debian's source packages:
# SDL2, FreeType, HarfBuzz and SDL2_ttf, SDL2_mixer, Bullet, SQLite and Dear ImGui. Sourced by
# scripts/web. Everything goes under $ROADLINE_WEB_DEPS (outside the clone, named by
# web_deps_key): the unpacked sources, the builds and one install prefix; a library whose
# stamp is there is not built again, so a second run costs nothing.

# Debian source packages, by the name apt-get source knows them.
ROADLINE_WEB_SOURCES=(libsdl2 freetype harfbuzz libsdl2-ttf libsdl2-mixer bullet sqlite3 imgui)

web_log() { echo "web: $*" >&2; }

# The binary package each source package gives the desktop build, whose candidate version says
# which source apt-get source fetches.
declare -A ROADLINE_WEB_SOURCE_OF=(
  [libsdl2]=libsdl2-dev [freetype]=libfreetype-dev [harfbuzz]=libharfbuzz-dev
  [libsdl2-ttf]=libsdl2-ttf-dev
  [libsdl2-mixer]=libsdl2-mixer-dev [bullet]=libbullet-dev [sqlite3]=libsqlite3-dev
  [imgui]=libimgui-dev
)

# What the built libraries depend on: the source packages' versions, emscripten's and this
# file's. The libraries are kept under a folder of that name outside the clone, so a new clone
# on a warm machine builds none of them, and a new version builds them anew.
web_deps_key() {
  {
    for p in "${ROADLINE_WEB_SOURCES[@]}"; do
      local shown source version
      shown=$(apt-cache show --no-all-versions "${ROADLINE_WEB_SOURCE_OF[$p]}" 2>/dev/null || true)
      source=$(sed -n 's/^Source: .*(\(.*\))$/\1/p' <<<"$shown")
      version=$(sed -n 's/^Version: //p' <<<"$shown")
      echo "$p ${source:-${version:-unknown}}"
    done
    dpkg-query -W -f '${Version}\n' emscripten 2>/dev/null || echo "emscripten unknown"
    cat "${BASH_SOURCE[0]}"
  } | sha256sum | cut -c1-16
}

# apt-get source, with a deb-src entry added for the time it takes: the same URIs, suites,
# components and key as the machine's Debian entries. The entry goes again, whatever happens.
web_fetch_sources() {
  local src=$ROADLINE_WEB_DEPS/src missing=()
  mkdir -p "$src"
  for p in "${ROADLINE_WEB_SOURCES[@]}"; do
    [ -e "$src/$p.dir" ] || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local list=/etc/apt/sources.list.d/roadline-web-src.sources
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  web_log "fetching Debian sources: ${missing[*]}"
  python3 - >"$ROADLINE_WEB_DEPS/deb-src.sources" <<'EOF'
import glob, re
stanzas = []
for path in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    if path.endswith('roadline-web-src.sources'):
        continue
    for block in re.split(r'\n\s*\n', open(path).read()):
        fields = {}
        for line in block.splitlines():
            if line.startswith('#') or ':' not in line:
                continue
            k, v = line.split(':', 1)
            fields[k.strip()] = v.strip()
        if 'deb' in fields.get('Types', '').split() and 'debian' in fields.get('URIs', ''):
            stanzas.append(fields)
try:
    for line in open('/etc/apt/sources.list'):
        m = re.match(r'\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)', line)
        if m and 'debian' in m.group(2):
            stanza = {'URIs': m.group(2), 'Suites': m.group(3), 'Components': m.group(4).strip()}
            opts = m.group(1) or ''
            key = re.search(r'signed-by=(\S+?)[\] ]', opts)
            if key:
                stanza['Signed-By'] = key.group(1)
            stanzas.append(stanza)
except FileNotFoundError:
    pass
for s in stanzas:
    print('Types: deb-src')
    for k in ('URIs', 'Suites', 'Components', 'Signed-By'):
        if k in s:
            print(f'{k}: {s[k]}')
    print()
EOF
  if ! [ -s "$ROADLINE_WEB_DEPS/deb-src.sources" ]; then
    web_log "no Debian entry found in /etc/apt to fetch sources from"
    return 1
  fi
  local status=0
  (
    # One run at a time on this machine changes apt's lists (two CI runs side by side).
    flock 8
    "${sudo[@]}" cp "$ROADLINE_WEB_DEPS/deb-src.sources" "$list"
    fetched=0
    (
      trap '"${sudo[@]}" rm -f "$list"' EXIT
      "${sudo[@]}" apt-get update -qq
      cd "$src"
      for p in "${missing[@]}"; do
        rm -rf "$p.get" && mkdir "$p.get"
        (cd "$p.get" && apt-get source -o APT::Sandbox::User=root --download-only -qq "$p" >/dev/null)
      done
    ) || fetched=$?
    "${sudo[@]}" rm -f "$list"
    "${sudo[@]}" apt-get update -qq || true
    exit $fetched
  ) 8>"${TMPDIR:-/tmp}/roadline-apt-sources.lock" || status=$?
  [ $status -eq 0 ] || return $status
  for p in "${missing[@]}"; do
    local dsc
    dsc=$(ls "$src/$p.get"/*.dsc | head -1)
    rm -rf "$src/$p.dir.tmp"
    dpkg-source --no-check -x "$dsc" "$src/$p.dir.tmp" >/dev/null
    mv "$src/$p.dir.tmp" "$src/$p.dir"
  done
}

# One CMake library: configure (once) and build into the prefix.
web_cmake_lib() {
  local name=$1 source=$2
  shift 2
  local build=$ROADLINE_WEB_DEPS/build/$name prefix=$ROADLINE_WEB_DEPS/prefix
  [ -e "$build/.installed" ] && return 0
  web_log "building $name"
  if ! [ -e "$build/build.ninja" ]; then
    emcmake cmake -S "$source" -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$build.configure.log" 2>&1 ||
      { cat "$build.configure.log" >&2; return 1; }
  fi
  cmake --build "$build" --parallel "$ROADLINE_JOBS" >"$build.build.log" 2>&1 ||
    { tail -40 "$build.build.log" >&2; return 1; }
  cmake --install "$build" >/dev/null
  touch "$build/.installed"
}

web_build_libs() {
  local src=$ROADLINE_WEB_DEPS/src prefix=$ROADLINE_WEB_DEPS/prefix
  mkdir -p "$prefix/include" "$prefix/lib" "$ROADLINE_WEB_DEPS/build"

  web_cmake_lib sdl2 "$src/libsdl2.dir" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_OPENGL=OFF \
    -DSDL_OPENGLES=ON -DSDL_HIDAPI=OFF -DSDL_DUMMYAUDIO=OFF -DSDL_DISKAUDIO=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_RENDER=OFF

  web_cmake_lib freetype "$src/freetype.dir" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

  # HarfBuzz shapes the Devanagari and Arabic-script words in SDL2_ttf, as on the desktop
  # (whose FreeType, like this one, is built without it). One thread: no pthreads.
  web_cmake_lib harfbuzz "$src/harfbuzz.dir" -DBUILD_SHARED_LIBS=OFF -DHB_HAVE_FREETYPE=ON \
    -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_HAVE_INTROSPECTION=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON \
    -DCMAKE_CXX_FLAGS=-DHB_NO_MT

  web_cmake_lib sdl2_ttf "$src/libsdl2-ttf.dir" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_INSTALL=ON

  web_cmake_lib sdl2_mixer "$src/libsdl2-mixer.dir" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_INSTALL=ON

  web_cmake_lib bullet "$src/bullet.dir" -DBUILD_SHARED_LIBS=OFF -DUSE_DOUBLE_PRECISION=OFF \
    -DBUILD_CPU_DEMOS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_BULLET3=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DINSTALL_LIBS=ON

  # SQLite's source package has no amalgamation: it is made on the host, then compiled.
  local sq=$ROADLINE_WEB_DEPS/build/sqlite
  if ! [ -e "$sq/.installed" ]; then
    web_log "building sqlite"
    mkdir -p "$sq"
    if ! [ -e "$sq/sqlite3.c" ]; then
      (cd "$sq" && "$src/sqlite3.dir/configure" --quiet >configure.log 2>&1 &&
        make sqlite3.c >make.log 2>&1) || { tail -20 "$sq"/*.log >&2; return 1; }
    fi
    emcc -O2 -c "$sq/sqlite3.c" -o "$sq/sqlite3.o" -DSQLITE_THREADSAFE=0 \
      -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
    emar rcs "$prefix/lib/libsqlite3.a" "$sq/sqlite3.o"
    cp "$sq/sqlite3.h" "$sq/sqlite3ext.h" "$prefix/include/"
    touch "$sq/.installed"
  fi

  # Dear ImGui has no build of its own: its core and SDL2 platform part are compiled here.
  local ig=$ROADLINE_WEB_DEPS/build/imgui
  if ! [ -e "$ig/.installed" ]; then
    web_log "building imgui"
    mkdir -p "$ig" "$prefix/include/imgui/backends"
    local i=$src/imgui.dir objects=()
    for f in imgui imgui_draw imgui_tables imgui_widgets imgui_demo; do
      em++ -O2 -c "$i/$f.cpp" -o "$ig/$f.o" -I"$i"
      objects+=("$ig/$f.o")
    done
    em++ -O2 -c "$i/backends/imgui_impl_sdl.cpp" -o "$ig/imgui_impl_sdl.o" -I"$i" \
      -I"$prefix/include/SDL2"
    objects+=("$ig/imgui_impl_sdl.o")
    emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
    cp "$i"/imgui.h "$i"/imconfig.h "$i"/imgui_internal.h "$i"/imstb_*.h "$prefix/include/imgui/"
    cp "$i"/backends/imgui_impl_sdl.h "$prefix/include/imgui/backends/"
    touch "$ig/.installed"
  fi

  # Header-only libraries come from the machine's Debian packages (libglm-dev,
  # nlohmann-json3-dev, libstb-dev); only their own folders go on the include path.
  local hdr=$ROADLINE_WEB_DEPS/headers
  mkdir -p "$hdr/stb"
  ln -sfn /usr/include/glm "$hdr/glm"
  ln -sfn /usr/include/nlohmann "$hdr/nlohmann"
  for f in stb_image.h stb_image_write.h stb_truetype.h stb_rect_pack.h; do
    ln -sfn "/usr/include/stb/$f" "$hdr/stb/$f"
  done
}
