# Cross build for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads compilers, which
# std::thread and std::mutex need). KELVORA_WINDOWS_PREFIX names the folder that holds Qt and
# QCustomPlot built for Windows (scripts/windows builds them there); programs such as moc, rcc
# and uic come from the machine's own Qt of the same version.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KELVORA_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${KELVORA_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVORA_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVORA_MINGW_TRIPLE}-windres)

# Passed on to try_compile's projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELVORA_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${KELVORA_MINGW_TRIPLE})
if(KELVORA_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${KELVORA_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
