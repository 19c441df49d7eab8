#!/usr/bin/env bash
# Builds the page's libraries with emscripten from Debian's source packages (fetched into DIR/src
# by fetch_sources.sh) and installs them into DIR/prefix. A library installed before is kept.
# Usage: build_libraries.sh DIR
set -euo pipefail
dir=$(realpath -m "$1")
prefix=$dir/prefix
jobs=${JOBS:-2}
export NODE_PATH=/usr/share/nodejs  # emscripten's JavaScript tools use Debian's node modules
mkdir -p "$prefix" "$dir/work"
only() { compgen -G "$dir/src/$1-[0-9]*/" | head -1; }

if [ ! -f "$prefix/lib/libz.a" ]; then
    src=$(only zlib)
    rm -rf "$dir/work/zlib" && cp -a "$src" "$dir/work/zlib"
    (cd "$dir/work/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j "$jobs" libz.a && emmake make install-libs-only install-headers 2>/dev/null ||
        { mkdir -p "$prefix/lib" "$prefix/include" && cp libz.a "$prefix/lib/" && cp zlib.h zconf.h "$prefix/include/"; }
    ) >"$dir/work/zlib.log" 2>&1 || { tail -30 "$dir/work/zlib.log"; exit 1; }
fi

if [ ! -f "$prefix/lib/libspeexdsp.a" ]; then
    src=$(only speexdsp)
    rm -rf "$dir/work/speexdsp" && cp -a "$src" "$dir/work/speexdsp"
    (cd "$dir/work/speexdsp" && { [ -x configure ] || ./autogen.sh; } &&
        emconfigure ./configure --host=wasm32-unknown-emscripten --prefix="$prefix" --disable-shared --enable-static --disable-examples \
            --disable-neon --disable-sse &&
        emmake make -j "$jobs" && emmake make install) >"$dir/work/speexdsp.log" 2>&1 ||
        { tail -30 "$dir/work/speexdsp.log"; exit 1; }
fi

if [ ! -f "$prefix/lib/libSDL2.a" ]; then
    src=$(only libsdl2)
    emcmake cmake -S "$src" -B "$dir/work/sdl2" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF \
        >"$dir/work/sdl2.log" 2>&1 || { tail -30 "$dir/work/sdl2.log"; exit 1; }
    (cmake --build "$dir/work/sdl2" -j "$jobs" && cmake --install "$dir/work/sdl2") >>"$dir/work/sdl2.log" 2>&1 ||
        { tail -30 "$dir/work/sdl2.log"; exit 1; }
fi
