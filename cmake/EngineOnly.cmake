# The lesson engine alone, without Qt: the static library `lesson`, its test
# program `lesson_tests` and, for Windows, the compiled resources. This is the
# tree CI cross-compiles with MinGW-w64 and runs under Wine
# (tools/windows_engine.sh), as no Qt for Windows can be installed on Linux.
# Included by the top-level CMakeLists.txt when LESSON_ENGINE_ONLY is on, which
# then stops.

include(${CMAKE_CURRENT_LIST_DIR}/Reproducible.cmake)
lesson_reproducible(${PROJECT_SOURCE_DIR})

add_subdirectory(lesson)
add_subdirectory(view)

# GoogleTest is built from Debian's source package by this tree's compiler:
# the prebuilt libgtest is a Linux library. Its own warning flags apply, not
# this project's (-Werror included), and SYSTEM keeps its headers from
# warning in the test sources, as installed headers do not.
set(LESSON_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree (Debian package googletest)")
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
get_directory_property(lesson_compile_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${LESSON_GOOGLETEST_SOURCE} googletest SYSTEM EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${lesson_compile_options}")

# The Qt-free test programs, from the same sources as in the desktop tree.
# Nothing is registered with CTest: a Windows program runs here only under
# Wine, so tools/windows_engine.sh runs them, and checks that each ran as many
# tests as the Linux build's lists, so the two cannot drift apart.
include(${PROJECT_SOURCE_DIR}/tests/CoreTests.cmake)

if(WIN32)
    # The program's resource script, compiled by the toolchain's own resource
    # compiler as the Windows build of the program compiles it, so a broken
    # .rc fails this build.
    enable_language(RC)
    add_library(windows_resources OBJECT ${PROJECT_SOURCE_DIR}/resources/windows/array-lesson.rc)
    target_compile_definitions(windows_resources PRIVATE ${LESSON_RC_DEFINITIONS})
    # The lesson's Windows program, in plain Win32, and its tests under Wine.
    add_subdirectory(win32)
    add_subdirectory(tests/win32)
    if(LESSON_BENCHMARKS)
        add_subdirectory(bench/win32)
    endif()
endif()
