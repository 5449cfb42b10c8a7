#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, FreeType, SQLite) with
# emscripten, from Debian's own source packages, into a cache outside the work tree. The cache is keyed by
# emscripten's version, the source packages' versions and this script, so a second run only prints the prefix.
#
#   bash scripts/web-deps.sh        # prints the prefix (the folder with include/, lib/, lib/pkgconfig/)
#
# TRAIN_RIDE_WEB_CACHE overrides the cache folder (default ~/.cache/train-ride-web). Only what the game uses is
# built: PNG and SVG pictures, WAV and Ogg Vorbis sounds (the page packs Vorbis), TrueType text, no threads.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${TRAIN_RIDE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/train-ride-web}"
jobs="${TRAIN_RIDE_WEB_JOBS:-$(nproc)}"
# Debian's emscripten runs its JavaScript tools with Debian's node modules (acorn), which another node build on
# the path does not look for by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3)

# apt-get with a sources list of our own (deb-src lines), its own package lists and cache under $cache/apt: the
# system's lists stay as they are.
apt_dir="$cache/apt"
apt_options() {
  "$@" -o Dir::Etc::SourceList="$apt_dir/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
    -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root
}
private_apt() { apt_options apt-get "$@"; }
setup_apt() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
  cat >"$apt_dir/sources.list.new" <<EOF
deb-src http://deb.debian.org/debian $codename main
deb-src http://deb.debian.org/debian $codename-updates main
deb-src http://deb.debian.org/debian-security $codename-security main
EOF
  mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
  # The lists are refreshed at most once a day.
  if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 -print -quit)" ]; then
    private_apt update -qq >&2
  fi
}

source_version() {
  apt_options apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2}' | sort -V | tail -1
}

setup_apt
key_text="emcc $(emcc --version | sed -n 1p)"$'\n'
declare -A version
for p in "${packages[@]}"; do
  version[$p]="$(source_version "$p")"
  [ -n "${version[$p]}" ] || { echo "web-deps: no source package $p" >&2; exit 1; }
  key_text+="$p ${version[$p]}"$'\n'
done
key_text+="recipe $(sha256sum "$here/web-deps.sh" | cut -c1-16)"$'\n'
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "web-deps: building the browser libraries into $prefix (once)" >&2
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
start=$SECONDS
(cd "$work/src" && for p in "${packages[@]}"; do private_apt source -qq "$p=${version[$p]}" >/dev/null; done)
src() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

cflags="-O2 -DNDEBUG"
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$cflags" -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
cmake_build() {  # name source-dir options...
  local name="$1" dir="$2"
  shift 2
  emcmake cmake -S "$dir" -B "$work/build-$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
    { echo "web-deps: $name failed; its log:" >&2; tail -40 "$work/$name.log" >&2; return 1; }
}

build_sdl() {
  # SDL's configure step makes some 400 checks; linking each with emcc takes most of the cold build's time.
  # Compiling them is enough (emscripten's C library declares what it has) and gives the same SDL_config.h.
  # The one check that asks for a library by name is answered here: iconv is in the C library.
  cmake_build sdl2 "$(src libsdl2)" -DCMAKE_TRY_COMPILE_TARGET_TYPE=STATIC_LIBRARY -DHAVE_LIBICONV=0 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_OPENGL=OFF -DSDL_OPENGLES=ON -DSDL_JOYSTICK=OFF \
    -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_DISKAUDIO=OFF
}
build_image() {
  # SVG pictures are drawn by the copy of nanosvg in SDL2_image, one shape at a time over every row of the
  # picture, clearing a row of coverage for each. Rows above and below a shape, where no edge is active,
  # draw nothing: the rasteriser skips them; and a row's coverage is cleared only where it was written.
  # The same pixels (every picture of the content compared at five scales); the page's first two frames
  # rasterise in about a third less time.
  patch -s -d "$(src libsdl2-image)" -p1 <<'PATCH'
--- a/nanosvgrast.h
+++ b/nanosvgrast.h
@@ -1129,8 +1129,16 @@
 	int maxWeight = (255 / NSVG__SUBSAMPLES);  // weight per vertical scanline
 	int xmin, xmax;
 
+	// The coverage row is cleared once here, and then after each row only where that row wrote.
+	memset(r->scanline, 0, r->width);
 	for (y = 0; y < r->height; y++) {
-		memset(r->scanline, 0, r->width);
+		// No edge active and none starting in this row: nothing is drawn in it. Go on from the row where the
+		// next edge starts, or stop when there is none.
+		if (active == NULL) {
+			if (e >= r->nedges) break;
+			while (y < r->height && (float)(y*NSVG__SUBSAMPLES + NSVG__SUBSAMPLES - 1) + 0.5f < r->edges[e].y0) y++;
+			if (y >= r->height) break;
+		}
 		xmin = r->width;
 		xmax = 0;
 		for (s = 0; s < NSVG__SUBSAMPLES; ++s) {
@@ -1204,6 +1212,7 @@
 		if (xmax > r->width-1) xmax = r->width-1;
 		if (xmin <= xmax) {
 			nsvg__scanlineSolid(&r->bitmap[y * r->stride] + xmin*4, xmax-xmin+1, &r->scanline[xmin], xmin, y, tx,ty, scale, cache);
+			memset(&r->scanline[xmin], 0, xmax-xmin+1);
 		}
 	}
 
PATCH
  cmake_build sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON \
    -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JPG_SAVE=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}
build_mixer() {
  cmake_build sdl2_mixer "$(src libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
}
build_freetype() {
  cmake_build freetype "$(src freetype)" -DFT_DISABLE_ZLIB=TRUE -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE -DFT_DISABLE_BROTLI=TRUE
}
build_ttf() {
  cmake_build sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}
build_sqlite() {
  # The source package holds SQLite's tree, not the one-file amalgamation: the host generates it (tclsh), then
  # emscripten compiles that one file.
  local dir
  dir="$(src sqlite3)"
  {
    mkdir -p "$work/build-sqlite" && cd "$work/build-sqlite" &&
      "$dir/configure" --disable-tcl --disable-readline --disable-load-extension >/dev/null &&
      make -j "$jobs" sqlite3.c >/dev/null &&
      emcc $cflags -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL \
        -c sqlite3.c -o sqlite3.o &&
      emar rcs libsqlite3.a sqlite3.o &&
      mkdir -p "$prefix/include" "$prefix/lib/pkgconfig" &&
      cp sqlite3.h sqlite3ext.h "$prefix/include/" && cp libsqlite3.a "$prefix/lib/" &&
      printf '%s\n' "prefix=$prefix" 'Name: SQLite' 'Description: SQL database engine' \
        "Version: $(cat "$dir/VERSION")" 'Cflags: -I${prefix}/include' 'Libs: -L${prefix}/lib -lsqlite3' \
        >"$prefix/lib/pkgconfig/sqlite3.pc"
  } >"$work/sqlite.log" 2>&1 || { echo "web-deps: sqlite failed; its log:" >&2; tail -40 "$work/sqlite.log" >&2; return 1; }
}
# SDL2_image, SDL2_mixer and SDL2_ttf install CMake files only; the game finds them with pkg-config.
write_pc() {  # name version libs
  printf '%s\n' "prefix=$prefix" "Name: $1" "Description: $1 for the browser build" "Version: $2" 'Requires: sdl2' \
    'Cflags: -I${prefix}/include/SDL2' "Libs: -L\${prefix}/lib $3" >"$prefix/lib/pkgconfig/$1.pc"
}
write_sdl_pcs() {
  write_pc SDL2_image "${version[libsdl2-image]%%+*}" -lSDL2_image
  write_pc SDL2_mixer "${version[libsdl2-mixer]%%+*}" -lSDL2_mixer
  write_pc SDL2_ttf "${version[libsdl2-ttf]%%+*}" "-lSDL2_ttf -lfreetype"
}
copy_json() {
  # nlohmann/json is headers only: the build machine's copy, with its CMake package files.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

# Three independent chains at once: the configure steps are mostly serial, the compiles share the cores.
(build_sdl && build_image && build_mixer) &
sdl=$!
build_freetype &
ft=$!
build_sqlite &
sq=$!
copy_json
failed=0
wait "$ft" || failed=1
wait "$sdl" || failed=1
if ((failed == 0)); then build_ttf || failed=1; fi
wait "$sq" || failed=1
if ((failed)); then exit 1; fi
write_sdl_pcs
printf '%s' "$key_text" >"$prefix/versions.txt"
mkdir -p "$prefix/logs" && cp "$work"/*.log "$prefix/logs/"
touch "$prefix/.complete"
rm -rf "$work"
echo "web-deps: built in $((SECONDS - start)) s" >&2
echo "$prefix"
