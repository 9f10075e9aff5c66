# cmake -D BUILD_DIR=... -D STAGE=... -D LIST=... -P checkinstall.cmake
# Installs the build in BUILD_DIR into the folder STAGE (DESTDIR, prefix /usr), compares the
# files there with the list in LIST (one path a line, relative to the stage; blank lines and
# lines starting with # are skipped), validates every installed desktop entry with
# desktop-file-validate and the installed metadata with appstreamcli, each where it is
# installed. The stage is removed when all holds, and kept for a look when not.
foreach(var BUILD_DIR STAGE LIST)
  if(NOT ${var})
    message(FATAL_ERROR "checkinstall.cmake needs -D ${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${STAGE}"
          "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(failed)
  message(FATAL_ERROR "cmake --install ${BUILD_DIR} failed:\n${log}")
endif()

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
file(STRINGS "${LIST}" listed)
list(FILTER listed EXCLUDE REGEX "^[ \t]*(#|$)")
# What one list holds and the other does not.
function(difference out from minus)
  set(rest ${${from}})
  if(rest AND ${minus})
    list(REMOVE_ITEM rest ${${minus}})
  endif()
  set(${out} ${rest} PARENT_SCOPE)
endfunction()
difference(missing listed installed)
difference(extra installed listed)
if(missing OR extra)
  list(SORT missing)
  list(SORT extra)
  list(JOIN missing "\n  " missing)
  list(JOIN extra "\n  " extra)
  message(FATAL_ERROR "The staged installation in ${STAGE} differs from ${LIST}.\n"
                      "Listed but not installed:\n  ${missing}\n"
                      "Installed but not listed:\n  ${extra}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
set(entries ${installed})
list(FILTER entries INCLUDE REGEX "\\.desktop$")
foreach(entry IN LISTS entries)
  if(NOT DESKTOP_FILE_VALIDATE)
    message(STATUS "desktop-file-validate is not installed: ${entry} not validated")
    continue()
  endif()
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${STAGE}/${entry}"
                  RESULT_VARIABLE invalid OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(invalid)
    message(FATAL_ERROR "${entry} is not a valid desktop entry:\n${report}")
  endif()
  message(STATUS "${entry}: a valid desktop entry")
  if(report)
    message(STATUS "${report}")
  endif()
endforeach()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net "${STAGE}"
                  RESULT_VARIABLE invalid OUTPUT_VARIABLE report ERROR_VARIABLE report)
  if(invalid)
    message(FATAL_ERROR "appstreamcli finds the installed metadata not valid:\n${report}")
  endif()
  message(STATUS "appstreamcli validate-tree: the installed metadata is valid")
else()
  message(STATUS "appstreamcli is not installed: the installed metadata was not validated")
endif()

list(LENGTH installed count)
message(STATUS "Staged installation: ${count} files as listed")
file(REMOVE_RECURSE "${STAGE}")
