# Cross-build for 64-bit Windows with Debian's mingw-w64 (the posix-thread
# g++: package g++-mingw-w64-x86-64-posix). Used by the `windows` preset.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUELT_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUELT_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUELT_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUELT_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${QUELT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Fully static: -static-libgcc -static-libstdc++ alone still leaves the
# posix-thread runtime needing libwinpthread-1.dll beside quelt.exe.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest runs the Windows programs through wine where it is installed.
find_program(QUELT_WINE NAMES wine wine64)
if(QUELT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${QUELT_WINE})
endif()
