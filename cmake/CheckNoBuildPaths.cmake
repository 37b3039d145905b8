# Fails when a program carries the folder it was built from: cmake -DOBJCOPY=<objcopy>
# -DPROGRAM=<file> -DWORK=<scratch file> "-DFOLDERS=<source folder>;<build folder>" -P CheckNoBuildPaths.cmake
# The debug sections are left out, as they are when the program is stripped for the device; what stays
# (texts, tables, code) must not name the build machine's folders.
execute_process(COMMAND "${OBJCOPY}" --strip-debug "${PROGRAM}" "${WORK}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "could not strip the debug sections of ${PROGRAM}")
endif()
file(STRINGS "${WORK}" texts)
file(REMOVE "${WORK}")
foreach(folder IN LISTS FOLDERS)
  foreach(text IN LISTS texts)
    string(FIND "${text}" "${folder}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "${PROGRAM} names the build folder ${folder}: ${text}")
    endif()
  endforeach()
endforeach()
