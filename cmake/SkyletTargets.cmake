# Common compile settings shared by every Skylet target.
add_library(skylet_settings INTERFACE)
target_compile_features(skylet_settings INTERFACE cxx_std_17)
# -ffp-contract=off: no multiply-add may be fused differently on the build
# host and the aarch64 board, so pixel results are identical on both.
target_compile_options(skylet_settings INTERFACE
  $<$<COMPILE_LANGUAGE:CXX,C>:-Wall -Wextra -ffp-contract=off>)
# __FILE__ names sources relative to the checkout: the build machine's folders stay out of the
# programs, and a log or an assertion reads the same wherever the tree was built.
target_compile_options(skylet_settings INTERFACE
  "$<$<COMPILE_LANGUAGE:CXX,C>:-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=>")
option(SKYLET_SANITIZE_THREAD "Build everything with ThreadSanitizer (not together with SKYLET_SANITIZE)" OFF)
if(SKYLET_SANITIZE AND SKYLET_SANITIZE_THREAD)
  message(FATAL_ERROR "SKYLET_SANITIZE and SKYLET_SANITIZE_THREAD cannot be combined: use two build folders")
endif()
# Test programs (targets with the property SKYLET_TEST_CODE, see tests/CMakeLists.txt) are what takes
# most of a build's time: 270 files of GoogleTest cases, each compiling GoogleTest's templates anew.
# What they test is the libraries, which keep the build's own optimisation; the tests' own code needs
# none of it: it is compiled at -O1 (-Og under the sanitizers, below), about 60 % of the time of -O2.
# A Debug build keeps its -O0.
set(_skylet_test_code "$<BOOL:$<TARGET_PROPERTY:SKYLET_TEST_CODE>>")
if(SKYLET_SANITIZE)
  # The sanitizer build exists to run the tests: the libraries at -O1 with line tables only (enough for
  # the sanitizers' stack traces) compile the template-heavy renderer in about half the time of -O2 -g,
  # and the tests' own code at -Og in about half the time of -O1 (the checks are the same at every level).
  # float-cast-overflow is not part of g++'s "undefined" group: without it a float converted to an
  # integer it does not fit goes unnoticed.
  target_compile_options(skylet_settings INTERFACE
    -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow "$<IF:${_skylet_test_code},-Og,-O1>" -g1)
  target_link_options(skylet_settings INTERFACE -fsanitize=address,undefined,float-cast-overflow)
elseif(NOT SKYLET_SANITIZE_THREAD)
  target_compile_options(skylet_settings INTERFACE
    "$<$<AND:${_skylet_test_code},$<NOT:$<CONFIG:Debug>>>:-O1>")
endif()
if(SKYLET_SANITIZE_THREAD)
  # For the threaded layers' tests (core, platform): data races and lock-order inversions.
  target_compile_options(skylet_settings INTERFACE -fsanitize=thread -fno-omit-frame-pointer -O1 -g1)
  target_link_options(skylet_settings INTERFACE -fsanitize=thread)
endif()
find_package(Threads REQUIRED)

# skylet_collect_sources(<var> <dir>...): every .cpp/.c below the given folders.
function(skylet_collect_sources out)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Display port of the framework: the Linux framebuffer on the board, a virtual
# framebuffer elsewhere (development hosts, CI).
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" _skylet_cpu)
if(_skylet_cpu MATCHES "^(aarch64|arm64)$")
  set(_skylet_fb_default linux)
else()
  set(_skylet_fb_default virtual)
endif()
set(SKYLET_FB_PORT ${_skylet_fb_default} CACHE STRING "Framebuffer port: linux or virtual")
set_property(CACHE SKYLET_FB_PORT PROPERTY STRINGS linux virtual)
if(NOT SKYLET_FB_PORT MATCHES "^(linux|virtual)$")
  message(FATAL_ERROR "SKYLET_FB_PORT must be linux or virtual, not '${SKYLET_FB_PORT}'")
endif()
