#!/usr/bin/env bash
# Builds SDL2 and Bullet for the browser from Debian's own source packages,
# into $1/prefix. Debian packages both only for this machine's processor; the
# sources come through apt from a private list and state folder, so the
# machine's apt sources stay as they are. Each library is built once: a
# second run finds its stamp and returns at once.
set -euo pipefail
out=$(realpath -m "${1:?usage: build-deps.sh BUILD_FOLDER}")
prefix=$out/prefix
jobs=${JOBS:-$(nproc)}
mkdir -p "$out/apt/lists/partial" "$out/apt/cache/archives/partial" "$out/src" "$prefix"

apt_private() {
    apt-get -o Dir::Etc::SourceList="$out/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null \
            -o Dir::State::Lists="$out/apt/lists" -o Dir::Cache="$out/apt/cache" \
            -o Debug::NoLocking=1 -o APT::Sandbox::User="$(id -un)" -qq "$@"
}

# Runs a build step into the library's log; on failure shows the log's end.
logged() {
    local log=$1
    shift
    "$@" >>"$log" 2>&1 || { tail -n 40 "$log"; echo "build-deps.sh: failed, see $log" >&2; exit 1; }
}

# The source package `name` unpacked in $out/src/<name>.
fetch_source() {
    local name=$1
    [ -d "$out/src/$name" ] && return
    if [ ! -f "$out/apt/sources.list" ]; then
        . /etc/os-release
        echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $VERSION_CODENAME main" \
            > "$out/apt/sources.list"
        apt_private update
    fi
    (cd "$out/src" && apt_private source --download-only "$name" &&
     dpkg-source --no-check -x "$(ls -t "$name"_*.dsc | head -1)" "$name" >/dev/null)
}

build_sdl2() {
    [ -f "$out/sdl2.stamp" ] && return
    fetch_source libsdl2
    echo "Building SDL2 for the browser from Debian's source package (log: $out/sdl2.log)"
    logged "$out/sdl2.log" emcmake cmake -S "$out/src/libsdl2" -B "$out/build-sdl2" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
    logged "$out/sdl2.log" cmake --build "$out/build-sdl2" -j "$jobs"
    logged "$out/sdl2.log" cmake --install "$out/build-sdl2"
    touch "$out/sdl2.stamp"
}

# Single precision and only the three libraries the engine links, as on the desktop.
build_bullet() {
    [ -f "$out/bullet.stamp" ] && return
    fetch_source bullet
    echo "Building Bullet for the browser from Debian's source package (log: $out/bullet.log)"
    logged "$out/bullet.log" emcmake cmake -S "$out/src/bullet" -B "$out/build-bullet" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_SHARED_LIBS=OFF \
        -DBUILD_EXTRAS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF \
        -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
    local libs="BulletDynamics BulletCollision LinearMath"
    logged "$out/bullet.log" cmake --build "$out/build-bullet" -j "$jobs" --target $libs
    # Bullet's install step wants every library built: copy the three by hand.
    mkdir -p "$prefix/include/bullet" "$prefix/lib"
    (cd "$out/src/bullet/src" && cp btBulletCollisionCommon.h btBulletDynamicsCommon.h "$prefix/include/bullet/" &&
     find $libs -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
    for lib in $libs; do cp "$out/build-bullet/src/$lib/lib$lib.a" "$prefix/lib/"; done
    touch "$out/bullet.stamp"
}

build_sdl2
build_bullet
