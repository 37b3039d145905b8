# The stream files kept in app/demo/ must be what the data tool writes now: runs the tool into a fresh
# folder (with the built pictures and fonts it measures) and compares file by file.
# cmake -DTOOL=... [-DEMULATOR=<command in front of the tool>] -DBUILT=<demo folder of the build>
#       -DSOURCE=<app/demo> -DOUT=<scratch> -DFILES=a;b -P
# EMULATOR: a cross build's emulator (CMAKE_CROSSCOMPILING_EMULATOR), since the tool is built for the board.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB _inputs ${BUILT}/*.png ${BUILT}/*.ttf)
file(COPY ${_inputs} DESTINATION ${OUT})
execute_process(COMMAND ${EMULATOR} ${TOOL} streams ${OUT} RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "skylet-demo-data streams failed (${_status})")
endif()
set(_stale)
foreach(f ${FILES})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${f} ${SOURCE}/${f} RESULT_VARIABLE _same)
  if(NOT _same EQUAL 0)
    list(APPEND _stale ${f})
  endif()
endforeach()
if(_stale)
  message(FATAL_ERROR "app/demo/ holds stale stream files: ${_stale} (write them again with the target skylet_demo_streams)")
endif()
