# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix
# thread model, which std::thread and Qt need). Used for Qt's own build and
# for the program's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUINDELO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUINDELO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUINDELO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${QUINDELO_MINGW}-windres)

# Libraries, headers and CMake packages only from the Windows side; programs
# (moc, rcc, the host's tools) only from the build machine. With the ONLY
# modes every prefix given in CMAKE_PREFIX_PATH (the cross Qt, GoogleTest)
# has to be a find root as well, or find_package never looks there.
set(CMAKE_FIND_ROOT_PATH /usr/${QUINDELO_MINGW})
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
