# The same bytes from the same sources, wherever the tree lies and whenever it
# is built, for the trees whose programs are shipped as they are built: the
# Windows program (cmake/EngineOnly.cmake) and the page (web/CMakeLists.txt).
# The Debian package takes the same from dpkg-buildflags and debhelper. The
# desktop's own tree keeps its full paths, for a debugger.
#
# lesson_reproducible(ROOT): ROOT is the repository's top folder. Called
# before the targets are made.
function(lesson_reproducible root)
    # Every file name the compiler writes (__FILE__, an assertion's text,
    # debug information) relative to the repository; the build tree's, which
    # may lie inside it, as ./build whatever its own name. The last map that
    # matches is taken. The resource compiler writes no file names.
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:-ffile-prefix-map=${root}=.;-ffile-prefix-map=${CMAKE_BINARY_DIR}=./build>")
    # MinGW's linker writes the time of the link into the program's header.
    if(MINGW)
        add_link_options(LINKER:--no-insert-timestamp)
    endif()
endfunction()
