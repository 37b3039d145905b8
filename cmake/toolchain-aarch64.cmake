# Cross build for the aarch64 board with Debian's cross compiler (g++-aarch64-linux-gnu, with its
# own C library in /usr/aarch64-linux-gnu) and the board's libraries (FreeType, libpng, libjpeg-turbo,
# zlib, brotli, GoogleTest/GoogleMock) unpacked from Debian's arm64 packages into a folder of their
# own, which `bash .ci/cross-aarch64 --setup` makes (build-aarch64-sysroot/ in the source tree).
# They are not installed as multiarch packages: those must carry the very versions of the build
# host's own packages, which the archive may no longer hold, and would otherwise upgrade the host.
#
#   cmake -S . -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-aarch64.cmake
#
# Set SKYLET_AARCH64_TRIPLE to use another cross compiler of the same kind, SKYLET_AARCH64_SYSROOT
# for the libraries' folder elsewhere.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

if(NOT SKYLET_AARCH64_TRIPLE)
  set(SKYLET_AARCH64_TRIPLE aarch64-linux-gnu)
endif()
if(NOT SKYLET_AARCH64_SYSROOT)
  get_filename_component(SKYLET_AARCH64_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../build-aarch64-sysroot" ABSOLUTE)
endif()
set(CMAKE_C_COMPILER ${SKYLET_AARCH64_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${SKYLET_AARCH64_TRIPLE}-g++)
# The try_compile projects CMake runs while configuring need them too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SKYLET_AARCH64_TRIPLE SKYLET_AARCH64_SYSROOT)

# Libraries, headers and CMake packages come from the cross C library and the libraries' folder
# only, so nothing built for the host is picked up; programs (tools run during the build) come from
# the host. The packages keep Debian's layout: /usr/lib/<triple>, /usr/include/<triple>, /usr/include.
set(_skylet_libs ${SKYLET_AARCH64_SYSROOT}/usr/lib/${SKYLET_AARCH64_TRIPLE})
set(CMAKE_LIBRARY_ARCHITECTURE ${SKYLET_AARCH64_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${SKYLET_AARCH64_TRIPLE} ${SKYLET_AARCH64_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Headers that the libraries' own headers include from the architecture's folder (jconfig.h of
# libjpeg-turbo), and the libraries' own dependencies at link time (libfreetype.so needs libpng,
# zlib and brotli).
foreach(lang C CXX)
  set(CMAKE_${lang}_STANDARD_INCLUDE_DIRECTORIES
    ${SKYLET_AARCH64_SYSROOT}/usr/include/${SKYLET_AARCH64_TRIPLE} ${SKYLET_AARCH64_SYSROOT}/usr/include)
endforeach()
# No run path in the programs: on the board the libraries lie in the system's folders, and under the
# emulator LD_LIBRARY_PATH names the sysroot's; a build-tree run path would name this machine's folders.
set(CMAKE_SKIP_BUILD_RPATH ON)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-rpath-link,${_skylet_libs}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-rpath-link,${_skylet_libs}")

# On the build host, programs of the build (tests, and tools that run during the build) run under
# user-mode emulation (Debian's qemu-user or qemu-user-static). The loader comes from the cross C
# library the programs were linked against; its folder goes first in the library path, then the
# libraries' folder.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(SKYLET_QEMU_AARCH64 NAMES qemu-aarch64 qemu-aarch64-static)
  if(SKYLET_QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${SKYLET_QEMU_AARCH64} -L /usr/${SKYLET_AARCH64_TRIPLE}
      -E LD_LIBRARY_PATH=/usr/${SKYLET_AARCH64_TRIPLE}/lib:${_skylet_libs})
  endif()
endif()
