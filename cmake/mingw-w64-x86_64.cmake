# Cross-compiling for 64-bit Windows with MinGW-w64 on Debian or Ubuntu
# (g++-mingw-w64-x86-64-posix, binutils-mingw-w64-x86-64):
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The programs it builds run on Windows, or on Linux under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LESSON_MINGW_TRIPLET x86_64-w64-mingw32)

# The posix thread model, named rather than left to update-alternatives: the
# win32 model's libstdc++ has no std::thread or std::mutex.
set(CMAKE_C_COMPILER ${LESSON_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LESSON_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${LESSON_MINGW_TRIPLET}-windres)

# Headers and libraries come from the MinGW sysroot only, never from Linux;
# programs to run during the build are Linux ones.
set(CMAKE_FIND_ROOT_PATH /usr/${LESSON_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime (libgcc, libstdc++, winpthread) linked into each program, so a
# program runs where no MinGW DLLs are installed: under a bare Wine, or when
# copied to a Windows machine.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
