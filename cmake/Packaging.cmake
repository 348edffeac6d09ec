# How the lesson program is shipped: Windows resources, Linux install rules
# and, with LESSON_PACKAGE_DOCS, the documents a distribution package carries.
# The Debian package itself is made by debian/rules. Included last, once the
# array-lesson target exists.

set(LESSON_RC ${PROJECT_SOURCE_DIR}/resources/windows/array-lesson.rc)

# --- Windows ---------------------------------------------------------------
if(WIN32)
    enable_language(RC)
    target_sources(array-lesson PRIVATE ${LESSON_RC})
    set_source_files_properties(${LESSON_RC} TARGET_DIRECTORY array-lesson
        PROPERTIES COMPILE_DEFINITIONS "${LESSON_RC_DEFINITIONS}")
    # A window program: no console opens next to it.
    set_target_properties(array-lesson PROPERTIES WIN32_EXECUTABLE ON)
    if(MSVC)
        # The .rc embeds the manifest; the linker's own would be a duplicate.
        target_link_options(array-lesson PRIVATE /MANIFEST:NO)
    endif()
endif()

# The MinGW resource compiler lets every build check the .rc, not only the
# Windows one. Its default preprocessor is the MinGW gcc, which is not
# installed here, so the host compiler preprocesses instead.
find_program(LESSON_WINDRES x86_64-w64-mingw32-windres)
lesson_check_tool(LESSON_WINDRES "MinGW's windres (binutils-mingw-w64-x86-64), for the Windows resources"
    windows_resources_compile)
# A Windows version record has four numbers; the fourth, a build number, is 0.
set(LESSON_WINDOWS_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
if(LESSON_WINDRES)
    add_test(NAME windows_resources_compile
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/windows_resources_check.sh
            ${LESSON_WINDRES} ${CMAKE_CXX_COMPILER} ${LESSON_RC}
            ${PROJECT_BINARY_DIR}/packaging/windows ${LESSON_WINDOWS_VERSION} ${LESSON_RC_DEFINITIONS})
endif()

# --- Linux install rules ---------------------------------------------------
include(GNUInstallDirs)

# Directories in the package get the same mode whatever the builder's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

install(TARGETS array-lesson RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/linux/array-lesson.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icon/hicolor/${size}x${size}/array-lesson.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

find_program(LESSON_DESKTOP_FILE_VALIDATE desktop-file-validate)
lesson_check_tool(LESSON_DESKTOP_FILE_VALIDATE "desktop-file-validate (desktop-file-utils), for the menu entry"
    desktop_entry_valid)
if(LESSON_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_valid
        COMMAND ${LESSON_DESKTOP_FILE_VALIDATE}
            ${PROJECT_SOURCE_DIR}/resources/linux/array-lesson.desktop)
    # The validator prints problems but exits 0 for mere hints; fail on any of them.
    set_tests_properties(desktop_entry_valid PROPERTIES
        FAIL_REGULAR_EXPRESSION "error:;warning:;hint:")
endif()

# --- What a distribution package carries beyond the program ----------------
# The manual page and the AppStream metadata. Off by default, so that building
# the program alone (./run.sh) needs no scdoc; debian/rules and ./test.sh turn
# it on. The package's changelog and copyright file are debian/'s, installed
# by debhelper.
option(LESSON_PACKAGE_DOCS "Make and install the manual page and the AppStream metadata (needs scdoc)" OFF)
if(LESSON_PACKAGE_DOCS AND UNIX)
    set(LESSON_LINUX_DIR ${PROJECT_SOURCE_DIR}/resources/linux)
    set(LESSON_DOC_DIR ${PROJECT_BINARY_DIR}/packaging/doc)
    set(LESSON_DEBIAN_CONTROL ${PROJECT_SOURCE_DIR}/debian/control)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${LESSON_CHANGELOG} ${LESSON_DEBIAN_CONTROL})

    # The maintainer and the project's address are set once, in
    # debian/control; they are placeholders until the project has its own.
    file(STRINGS ${LESSON_DEBIAN_CONTROL} maintainer REGEX "^Maintainer: " LIMIT_COUNT 1)
    if(NOT maintainer MATCHES "^Maintainer: ([^<>@]+) <([^<>@ ]+@[^<>@ ]+)>$")
        message(FATAL_ERROR "${LESSON_DEBIAN_CONTROL}: no 'Maintainer: Name <address>' line")
    endif()
    set(LESSON_MAINTAINER_NAME ${CMAKE_MATCH_1})
    set(LESSON_MAINTAINER_ADDRESS ${CMAKE_MATCH_2})
    file(STRINGS ${LESSON_DEBIAN_CONTROL} homepage REGEX "^Homepage: " LIMIT_COUNT 1)
    if(NOT homepage MATCHES "^Homepage: (https://[^ ]+/)$")
        message(FATAL_ERROR "${LESSON_DEBIAN_CONTROL}: no 'Homepage: https://.../' line")
    endif()
    set(LESSON_HOMEPAGE ${CMAKE_MATCH_1})
    # The screenshot software centres show: docs/screenshot.png, as published
    # with the project's pages.
    set(LESSON_SCREENSHOT_URL ${LESSON_HOMEPAGE}screenshot.png)

    # array-lesson(1), from its scdoc source, dated by the release rather than
    # the day it was built, so that rebuilding gives the same bytes. A package
    # build compresses it (dh_compress).
    find_program(LESSON_SCDOC scdoc)
    if(NOT LESSON_SCDOC)
        message(FATAL_ERROR "scdoc makes the manual page: install it (apt-get install scdoc), or configure with -DLESSON_PACKAGE_DOCS=OFF")
    endif()
    lesson_changelog_release_epoch(LESSON_RELEASE_EPOCH)
    configure_file(${LESSON_LINUX_DIR}/array-lesson.1.scd.in ${LESSON_DOC_DIR}/array-lesson.1.scd @ONLY)
    set(make_man_page ${PROJECT_SOURCE_DIR}/cmake/MakeManPage.cmake)
    add_custom_command(OUTPUT ${LESSON_DOC_DIR}/array-lesson.1
        COMMAND ${CMAKE_COMMAND} -DSCDOC=${LESSON_SCDOC}
            -DSOURCE_DATE_EPOCH=${LESSON_RELEASE_EPOCH}
            -DINPUT=${LESSON_DOC_DIR}/array-lesson.1.scd
            -DOUTPUT=${LESSON_DOC_DIR}/array-lesson.1 -P ${make_man_page}
        DEPENDS ${LESSON_DOC_DIR}/array-lesson.1.scd ${LESSON_CHANGELOG} ${make_man_page}
        COMMENT "Making the manual page array-lesson(1)"
        VERBATIM)
    add_custom_target(man_page ALL DEPENDS ${LESSON_DOC_DIR}/array-lesson.1)
    install(FILES ${LESSON_DOC_DIR}/array-lesson.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

    # The AppStream metadata: the component is named after the menu entry,
    # which is also the name the program gives its windows (Wayland's app id).
    lesson_changelog_releases(LESSON_RELEASES)
    set(LESSON_METAINFO ${LESSON_DOC_DIR}/array-lesson.metainfo.xml)
    configure_file(${LESSON_LINUX_DIR}/array-lesson.metainfo.xml.in ${LESSON_METAINFO} @ONLY)
    install(FILES ${LESSON_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

if(BUILD_TESTING AND LESSON_PACKAGE_DOCS AND UNIX)
    # What `cmake --install` puts where debian/rules installs it, and that
    # debian/'s documents agree with the source.
    add_test(NAME installed_files
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/install_contents.sh
            ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
endif()
