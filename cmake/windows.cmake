# What the Windows build (the windows preset) needs beside the code: resources that the
# cross-built Qt can read, and its programs run under Wine where CTest starts them.

# The machine's rcc compresses with zstd, which Qt for Windows, built without zstd, cannot read.
set(CMAKE_AUTORCC_OPTIONS --no-zstd)

# The folders that hold the DLLs of Qt and of MinGW's runtime and zlib: Wine's search path for
# the tests, and where the installation's DLLs are taken from (packaging/windows).
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin "${qt_core_dll}" DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_dlls "${libstdcxx}" DIRECTORY)
set(KELVORA_DLL_DIRS "${qt_bin};${gcc_dlls};/usr/${KELVORA_MINGW_TRIPLE}/lib")

if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(KELVORA_WINE NAMES wine wine64 REQUIRED)
  set(KELVORA_WINEPREFIX "${PROJECT_BINARY_DIR}/wine" CACHE PATH
      "The Wine prefix (a Windows user's machine of its own) that the tests run in")
  set(KELVORA_WINE_FONTS "${PROJECT_BINARY_DIR}/fonts")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
endif()
