#!/usr/bin/env bash
# check_install.sh BUILD_DIR CXX [CXX_FLAGS]: installs the built library to a temporary prefix and
# builds a small user program against it through find_package(mirewick). The program includes the
# umbrella, a header by its prefixed path and every other installed header, from a folder that
# also holds a user's own common/text.h and network/network.h: an installed header that found one
# of those instead of its own fails the build. Exits non-zero on any failure.
set -euo pipefail
build=$1 cxx=$2 flags=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
include="$work/prefix/include"
test -f "$include/mirewick.h" || { echo "no umbrella header in $include"; exit 1; }

user="$work/user"
mkdir -p "$user/common" "$user/network"
echo '#error "the user'"'"'s network/network.h was found by an installed header"' >"$user/network/network.h"
# Harmless when the user includes it; an installed header that took it for its own would miss
# every declaration of the library's text helpers.
printf '#pragma once\ninline const char* UserText() { return "user"; }\n' >"$user/common/text.h"
{
  echo '#include <mirewick.h>'
  echo '#include <mirewick/network/network.h>'
  (cd "$include" && find mirewick -name '*.h' | sort | sed 's|.*|#include <&>|')
  cat <<'EOF'
#include "common/text.h"
#include <iostream>
#include <sstream>

int main() {
  mirewick::Network network;
  std::istringstream in(".model m\n.inputs a b\n.outputs y\n.names a b y\n11 1\n.end\n");
  network.LoadBlif(in, "m.blif");
  std::cout << network.GetName() << ' ' << network.GetNodes().size() << ' ' << UserText() << '\n';
}
EOF
} >"$user/main.cpp"
cat >"$user/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.20)
project(user LANGUAGES CXX)
set(CMAKE_CXX_STANDARD 17)
find_package(mirewick REQUIRED)
add_executable(user main.cpp)
target_include_directories(user BEFORE PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(user PRIVATE mirewick::mirewick)
EOF
cmake -S "$user" -B "$work/build" -DCMAKE_PREFIX_PATH="$work/prefix" -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" >"$work/build.log" 2>&1 || { cat "$work/build.log"; exit 1; }
output=$("$work/build/user")
[ "$output" = "m 1 user" ] || { echo "unexpected output: $output"; exit 1; }
echo "installed headers and library: ok"
