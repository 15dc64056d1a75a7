# The web build, shared by ./test and ./play --web: Debian's emscripten and chromium, the npm
# tools pinned by hosts/web/package-lock.json, and the C libraries the engine and the hosts link
# (zlib, libplist and libpng from Debian's source packages, SQLite from the amalgamation that
# better-sqlite3 carries)
# built for WebAssembly into build-web-deps/prefix.
# shellcheck shell=bash

MINICHORES_WEB_PACKAGES=(emscripten chromium dpkg-dev nodejs)
WEB_DEPS="$ROOT/build-web-deps"
WEB_PREFIX="$WEB_DEPS/prefix"
# Debian's emscripten finds its JavaScript tools (acorn) among Debian's shared node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

ensure_web_packages() {
  local wanted=("${MINICHORES_WEB_PACKAGES[@]}")
  # The machine may bring its own node and npm; Debian's npm only where there is none.
  command -v npm >/dev/null || wanted+=(npm)
  ensure_packages "${wanted[@]}"
}

ensure_web_npm() {
  local dir="$ROOT/hosts/web"
  if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
     [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    echo "Installing the web host's npm tools (package-lock.json)"
    # No install scripts: only better-sqlite3's sources are used, never its native addon.
    (cd "$dir" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  fi
}

# Debian's source packages of zlib, libplist and libpng, unpacked under build-web-deps/src.
fetch_web_sources() {
  local src="$WEB_DEPS/src"
  if ls "$src"/zlib-*/zlib.h "$src"/libplist-*/src/plist.c "$src"/libpng*/png.c >/dev/null 2>&1; then
    return 0
  fi
  local list=/etc/apt/sources.list.d/minichores-src.sources
  if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && [ ! -f "$list" ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "Debian's source packages are needed: add a deb-src entry to apt's sources." >&2
      return 1
    fi
    cat >"$list" <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    apt-get update -qq
  fi
  mkdir -p "$src"
  (cd "$src" && apt-get source -qq zlib libplist libpng1.6 >/dev/null 2>&1) ||
    { echo "apt-get source zlib libplist libpng1.6 failed" >&2; return 1; }
}

# compile_static NAME "FLAGS" SOURCES... : one WebAssembly static library in the prefix.
compile_static() {
  local name=$1 flags=$2 obj="$WEB_DEPS/obj/$1" f pids=() pid
  shift 2
  rm -rf "$obj" && mkdir -p "$obj"
  for f in "$@"; do
    # shellcheck disable=SC2086
    emcc -Oz $flags -c "$f" -o "$obj/$(basename "${f%.c}").o" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid" || { echo "building $name failed" >&2; return 1; }; done
  emar rcs "$WEB_PREFIX/lib/lib$name.a" "$obj"/*.o
}

write_pc() {
  cat >"$WEB_PREFIX/lib/pkgconfig/$1.pc" <<PC
prefix=$WEB_PREFIX
Name: $1
Description: $1 for WebAssembly
Version: $2
Cflags: -I\${prefix}/include${4:+ $4}
Libs: ${3}
PC
}

build_web_deps() {
  local stamp="$WEB_PREFIX/.built-7"
  [ -f "$stamp" ] && return 0
  fetch_web_sources
  ensure_web_npm
  mkdir -p "$WEB_PREFIX/include" "$WEB_PREFIX/lib/pkgconfig"
  local z p s g
  z=$(ls -d "$WEB_DEPS"/src/zlib-*/ | head -1)
  g=$(ls -d "$WEB_DEPS"/src/libpng*/ | head -1)
  p=$(ls -d "$WEB_DEPS"/src/libplist-*/ | head -1)
  s="$ROOT/hosts/web/node_modules/better-sqlite3/deps/sqlite3"
  echo "Building zlib, libplist, libpng and SQLite for WebAssembly"
  compile_static z "-DZ_HAVE_UNISTD_H" "$z"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$z/zlib.h" "$z/zconf.h" "$WEB_PREFIX/include/"
  cp "$g/scripts/pnglibconf.h.prebuilt" "$WEB_PREFIX/include/pnglibconf.h"
  cp "$g/png.h" "$g/pngconf.h" "$WEB_PREFIX/include/"
  compile_static png16 "-I$WEB_PREFIX/include -DPNG_ARM_NEON_OPT=0 -Wno-everything" \
    "$g"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
  : >"$WEB_DEPS/plist-config.h"
  compile_static plist-2.0 "-include $WEB_DEPS/plist-config.h -I$WEB_DEPS -I$p/include -I$p/src -I$p/libcnary/include -DHAVE_MEMMEM -DHAVE_TM_TM_GMTOFF -DHAVE_TM_TM_ZONE -DHAVE_LOCALTIME_R -DHAVE_GMTIME_R -DHAVE_STRPTIME -Wno-everything" \
    "$p"/src/{base64,bplist,bytearray,hashtable,plist,ptrarray,time64,xplist}.c "$p"/libcnary/{node,node_list}.c
  mkdir -p "$WEB_PREFIX/include/plist"
  cp "$p/include/plist/plist.h" "$WEB_PREFIX/include/plist/"
  # One thread, no extensions: what the store needs and no more.
  compile_static sqlite3 "-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 -Wno-everything" "$s/sqlite3.c"
  cp "$s/sqlite3.h" "$WEB_PREFIX/include/"
  # stb's compiled parts (pictures, PNG writing, fonts), as Debian's libstb carries them.
  local part
  : >"$WEB_DEPS/stb.c"
  for part in image image_write truetype; do
    printf '#define STB_%s_IMPLEMENTATION\n#include <stb_%s.h>\n' "${part^^}" "$part" >>"$WEB_DEPS/stb.c"
  done
  compile_static stb "-I/usr/include/stb -Wno-everything" "$WEB_DEPS/stb.c"
  # Header-only libraries come from Debian's own packages.
  local h
  for h in stb fmt fast_float nlohmann; do ln -sfn "/usr/include/$h" "$WEB_PREFIX/include/$h"; done
  write_pc zlib 1.2.13 "-L\${prefix}/lib -lz"
  write_pc libplist-2.0 2.2.0 "-L\${prefix}/lib -lplist-2.0"
  write_pc stb 0 "-L\${prefix}/lib -lstb" "-I\${prefix}/include/stb"
  touch "$stamp"
}

# configure_and_build_web DIR [cmake options...]: the engine, game and web hosts in WebAssembly,
# with the asset pack of the native build in build/ (made first when missing).
configure_and_build_web() {
  local dir=$1
  shift
  if [ ! -f "$ROOT/build/CMakeCache.txt" ]; then
    cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DMINICHORES_TESTS=OFF -DMINICHORES_BENCH=OFF >/dev/null
  fi
  cmake --build "$ROOT/build" -j "$(jobs_count)" --target minichores_placeholder_pack >/dev/null
  build_web_deps
  # emcmake's node flag (--experimental-wasm-threads) is one that node 20 refuses; and this
  # emscripten's loader takes node's fetch for a browser's, so node runs without it.
  PKG_CONFIG_LIBDIR="$WEB_PREFIX/lib/pkgconfig" cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
    -DSQLite3_INCLUDE_DIR="$WEB_PREFIX/include" -DSQLite3_LIBRARY="$WEB_PREFIX/lib/libsqlite3.a" \
    -DZLIB_INCLUDE_DIR="$WEB_PREFIX/include" -DZLIB_LIBRARY="$WEB_PREFIX/lib/libz.a" \
    -DPNG_PNG_INCLUDE_DIR="$WEB_PREFIX/include" -DPNG_LIBRARY="$WEB_PREFIX/lib/libpng16.a" \
    -DMINICHORES_DESKTOP=OFF -DMINICHORES_BENCH=OFF -DMINICHORES_TESTS=OFF -DMINICHORES_INSTALL=OFF \
    -DMINICHORES_PACK_FROM="$ROOT/build/assets" "$@" >/dev/null &&
    cmake --build "$ROOT/$dir" -j "$(jobs_count)"
}
