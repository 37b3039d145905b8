# Cross build for the aarch64 board with Debian's cross compiler
# (g++-aarch64-linux-gnu) and the board's libraries installed as Debian
# multiarch packages (dpkg --add-architecture arm64, then libfreetype-dev:arm64,
# libpng-dev:arm64, libjpeg62-turbo-dev:arm64, libgtest-dev:arm64,
# libgmock-dev:arm64).
#
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake
#
# Set SKYLET_AARCH64_TRIPLE to use another cross compiler of the same kind.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT SKYLET_AARCH64_TRIPLE)
  set(SKYLET_AARCH64_TRIPLE aarch64-linux-gnu)
endif()
set(CMAKE_C_COMPILER ${SKYLET_AARCH64_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${SKYLET_AARCH64_TRIPLE}-g++)
# The try_compile projects CMake runs while configuring need the triple too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SKYLET_AARCH64_TRIPLE)

# The cross C library lives in /usr/<triple>; the multiarch packages put the
# board's libraries in /usr/lib/<triple> and its architecture-specific headers
# in /usr/include/<triple>. Search only there for libraries, headers and CMake
# packages, so nothing built for the host is picked up; programs (tools run
# during the build) come from the host.
set(CMAKE_LIBRARY_ARCHITECTURE ${SKYLET_AARCH64_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${SKYLET_AARCH64_TRIPLE} /)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# On the build host, test programs run under user-mode emulation (Debian's
# qemu-user or qemu-user-static), so ctest works in a cross build folder. The
# loader comes from the cross C library the programs were linked against; its
# folder also goes first in the library path, or the loader would take libc
# and libm from the arm64 multiarch packages, a different build of glibc.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(SKYLET_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
  if(SKYLET_QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SKYLET_QEMU_AARCH64}
      -L /usr/${SKYLET_AARCH64_TRIPLE} -E LD_LIBRARY_PATH=/usr/${SKYLET_AARCH64_TRIPLE}/lib)
  endif()
endif()
