#!/usr/bin/env bash
# quendra_publish of a file inside a folder the target already publishes leaves the
# source file as it is (the file's own link was once made through the folder's link,
# over the file itself), and the file is still seen through the folder.
#   publish_test.sh <cmake/QuendraTargets.cmake>
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src/a/b"
echo "int x;" >"$work/src/a/b/h.h"
cat >"$work/src/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.20)
project(publish NONE)
include($1)
add_library(t INTERFACE)
quendra_publish(t INTERFACE a)
quendra_publish(t INTERFACE a/b/h.h)
CMAKE
cmake -S "$work/src" -B "$work/build" >/dev/null
[ -f "$work/src/a/b/h.h" ] && [ ! -L "$work/src/a/b/h.h" ] || { echo "the source file was replaced"; exit 1; }
[ "$(cat "$work/build/include/t/a/b/h.h")" = "int x;" ] || { echo "the file is not seen"; exit 1; }
