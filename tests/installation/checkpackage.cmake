# cmake -D BUILD_DIR=... -D OUT=... -P checkpackage.cmake
# Makes the Debian package of the build in BUILD_DIR into the folder OUT (cpack -G DEB) and
# fails on any error that lintian finds in it; without lintian it says so and passes. The
# folder is removed when all holds, and kept for a look when not.
foreach(var BUILD_DIR OUT)
  if(NOT ${var})
    message(FATAL_ERROR "checkpackage.cmake needs -D ${var}=...")
  endif()
endforeach()

find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(STATUS "lintian is not installed: the package was not checked")
  return()
endif()
find_program(CPACK cpack HINTS "${CMAKE_COMMAND}/..")

file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${OUT}" WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "cpack -G DEB failed:\n${log}")
endif()
file(GLOB packages "${OUT}/kelvora_*.deb")
if(NOT packages)
  message(FATAL_ERROR "cpack made no package in ${OUT}:\n${log}")
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error ${packages}
                RESULT_VARIABLE failed OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(failed)
  message(FATAL_ERROR "lintian finds errors in ${packages}:\n${report}")
endif()
message(STATUS "lintian finds no error in ${packages}")
if(report)
  message(STATUS "${report}")
endif()
file(REMOVE_RECURSE "${OUT}")
