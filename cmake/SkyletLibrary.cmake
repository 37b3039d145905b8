# skylet: the framework (core, Linux binding, streaming, resources, controls,
# dynamics), gathered from the top-level folders of those layers.
set(SKYLET_LIB_DIRS core platform streaming resources controls dynamics)
skylet_collect_sources(SKYLET_SOURCES ${SKYLET_LIB_DIRS})
find_package(Freetype REQUIRED)
if(SKYLET_SOURCES)
  add_library(skylet STATIC ${SKYLET_SOURCES})
  set(_vis PUBLIC)
else()
  add_library(skylet INTERFACE)
  set(_vis INTERFACE)
endif()
set(_incs)
foreach(d core core/platform core/utils platform/linux streaming resources
          resources/decoders resources/video controls controls/text dynamics
          dynamics/behaviours dynamics/commands dynamics/animations
          dynamics/transitions dynamics/layouters)
  list(APPEND _incs $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/${d}>)
endforeach()
target_include_directories(skylet ${_vis} ${_incs})
target_link_libraries(skylet ${_vis} qe vrel Freetype::Freetype)
string(TOUPPER "${SKYLET_FB_PORT}" _fb_port)
target_compile_definitions(skylet ${_vis} SKYLET_FB_PORT_${_fb_port}=1)
