# Stages the installation of the build in STAGE, then makes of it the installer (NSIS) and the
# ZIP. The uninstaller removes the files the installer put there, by name, and the folders it
# made when they are empty; nothing else of the folder the user chose.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE} --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
set(removals "")
set(folders "")
foreach(file ${files})
  string(REPLACE "/" "\\" name "${file}")
  string(APPEND removals "  Delete \"$INSTDIR\\${name}\"\n")
  get_filename_component(folder "${file}" DIRECTORY)
  while(folder)
    list(APPEND folders "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES folders)
# Deepest first, so that each is empty when its turn comes.
list(SORT folders ORDER DESCENDING)
foreach(folder ${folders})
  string(REPLACE "/" "\\" name "${folder}")
  string(APPEND removals "  RMDir \"$INSTDIR\\${name}\"\n")
endforeach()
file(WRITE ${STAGE}/../uninstall-files.nsh "${removals}")

execute_process(COMMAND ${MAKENSIS} -V2 -DVERSION=${VERSION} -DSTAGE=${STAGE}
                        -DFILES=${STAGE}/../uninstall-files.nsh -DOUTFILE=${INSTALLER} ${NSI}
                COMMAND_ERROR_IS_FATAL ANY)

# The ZIP holds the same files in a folder of the program's name and version.
get_filename_component(zipdir ${STAGE}/.. ABSOLUTE)
set(top ${zipdir}/kelvora-${VERSION})
file(REMOVE_RECURSE ${top})
file(COPY ${STAGE}/ DESTINATION ${top})
file(REMOVE ${ZIPFILE})
execute_process(COMMAND ${ZIP} -q -r -X ${ZIPFILE} kelvora-${VERSION}
                WORKING_DIRECTORY ${zipdir} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${top})
