#!/bin/sh
# Installs the build into a temporary prefix, then compiles example.c against
# the installed libvelmora twice, through pkg-config and through CMake's
# find_package(velmora), and runs both on a copy of a shared recording: they
# must print the library's version and velmora's own summary numbers.
#
#   install_test.sh BUILD_DIR EXAMPLE_C VELMORA_BIN RECORDING [EXTRA_C_FLAGS]
set -eu
build=$1 example=$2 velmora=$3 recording=$4 flags=${5:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for component in library development; do
  cmake --install "$build" --component "$component" --prefix "$work/prefix" >/dev/null
done
cp "$recording" "$work/recording.txt"

# What velmora prints: the summary line's sd and lambda.
(cd "$work" && "$velmora" -s 50 recording.txt) | cut -f 3,4 >"$work/expected"

export PKG_CONFIG_PATH="$work/prefix/lib/pkgconfig"
version=$(pkg-config --modversion velmora)
libdir=$(pkg-config --variable=libdir velmora)
# shellcheck disable=SC2046,SC2086
cc -std=c99 -Wall -Wextra -pedantic -Werror $flags "$example" $(pkg-config --cflags --libs velmora) \
  -Wl,-rpath,"$libdir" -o "$work/by-pkg-config"
readelf -d "$work/by-pkg-config" | grep -q 'NEEDED.*\[libvelmora\.so\.0\]'

mkdir "$work/project"
cat >"$work/project/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(use_velmora C)
find_package(velmora 0.1 REQUIRED)
add_executable(by-find-package "$example")
target_compile_options(by-find-package PRIVATE $flags)
target_link_options(by-find-package PRIVATE $flags)
target_link_libraries(by-find-package velmora::velmora)
CMAKE
cmake -S "$work/project" -B "$work/project/build" -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/project/build" >/dev/null

for program in "$work/by-pkg-config" "$work/project/build/by-find-package"; do
  "$program" "$work/recording.txt" 50 >"$work/printed"
  printf '%s\n' "$version" | cat - "$work/expected" | diff - "$work/printed"
done
echo "libvelmora $version: found by pkg-config and find_package, the same numbers as velmora"
