# How the lesson program is shipped: Windows resources, Linux install rules
# and a Debian package. Included last, once the array-lesson target exists.

set(LESSON_RC ${PROJECT_SOURCE_DIR}/resources/windows/array-lesson.rc)

# --- Windows ---------------------------------------------------------------
if(WIN32)
    enable_language(RC)
    target_sources(array-lesson PRIVATE ${LESSON_RC})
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
if(LESSON_WINDRES)
    add_test(NAME windows_resources_compile
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/windows_resources_check.sh
            ${LESSON_WINDRES} ${CMAKE_CXX_COMPILER} ${LESSON_RC}
            ${PROJECT_BINARY_DIR}/packaging/windows ${PROJECT_VERSION})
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
if(LESSON_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_valid
        COMMAND ${LESSON_DESKTOP_FILE_VALIDATE}
            ${PROJECT_SOURCE_DIR}/resources/linux/array-lesson.desktop)
    # The validator prints problems but exits 0 for mere hints; fail on any of them.
    set_tests_properties(desktop_entry_valid PROPERTIES
        FAIL_REGULAR_EXPRESSION "error:;warning:;hint:")
endif()

# --- Debian's documents: manual page, changelog, copyright -----------------
# Every .deb carries a copyright file and a changelog under
# /usr/share/doc/<package>, and every program a manual page; lintian holds
# the package to that.
set(LESSON_DEB_MAINTAINER "ArrayLesson developers <array-lesson@example.org>"
    CACHE STRING "Maintainer of the .deb: the project's name and address, not a person's")
if(NOT LESSON_DEB_MAINTAINER MATCHES "^[^<>@]+ <[^<>@ ]+@[^<>@ ]+>$")
    message(FATAL_ERROR "LESSON_DEB_MAINTAINER must read 'Name <address>', not '${LESSON_DEB_MAINTAINER}'")
endif()

if(UNIX)
    set(LESSON_LINUX_DIR ${PROJECT_SOURCE_DIR}/resources/linux)
    set(LESSON_DOC_DIR ${PROJECT_BINARY_DIR}/packaging/doc)
    set(LESSON_DEB_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/array-lesson)
    # The package is native (no Debian revision), so its changelog is
    # changelog.gz, not changelog.Debian.gz.
    set(LESSON_CHANGELOG ${LESSON_LINUX_DIR}/changelog)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/LICENSE ${LESSON_CHANGELOG})

    # The copyright file in Debian's machine-readable format, with the
    # copyright line and the licence text taken from LICENSE, so that the two
    # cannot drift apart.
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
    set(LESSON_COPYRIGHT "")
    set(LESSON_LICENSE_TEXT "")
    foreach(line IN LISTS license_lines)
        string(STRIP "${line}" line)
        if(LESSON_COPYRIGHT STREQUAL "")
            if(line MATCHES "^Copyright \\([cC]\\) (.+)$")
                set(LESSON_COPYRIGHT "${CMAKE_MATCH_1}")
            endif()
        elseif(line STREQUAL "")
            # An empty line in a field is written as " ."; leading ones go.
            if(NOT LESSON_LICENSE_TEXT STREQUAL "")
                string(APPEND LESSON_LICENSE_TEXT " .\n")
            endif()
        else()
            string(APPEND LESSON_LICENSE_TEXT " ${line}\n")
        endif()
    endforeach()
    if(LESSON_COPYRIGHT STREQUAL "" OR LESSON_LICENSE_TEXT STREQUAL "")
        message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line followed by the licence text")
    endif()
    string(REGEX REPLACE "( \\.\n)+$" "" LESSON_LICENSE_TEXT "${LESSON_LICENSE_TEXT}")
    string(REGEX REPLACE "\n$" "" LESSON_LICENSE_TEXT "${LESSON_LICENSE_TEXT}")
    configure_file(${LESSON_LINUX_DIR}/copyright.in ${LESSON_DOC_DIR}/copyright @ONLY)

    # The manual page is dated by the release, the changelog's latest entry,
    # not by the day it was built, so that rebuilding gives the same bytes.
    file(STRINGS ${LESSON_CHANGELOG} trailer REGEX "^ -- " LIMIT_COUNT 1)
    if(NOT trailer MATCHES "^ -- .+>  (.+)$")
        message(FATAL_ERROR "${LESSON_CHANGELOG}: no ' -- Name <address>  Date' line")
    endif()
    execute_process(COMMAND date -u -d "${CMAKE_MATCH_1}" +%s
        OUTPUT_VARIABLE LESSON_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${LESSON_CHANGELOG}: cannot read the date '${CMAKE_MATCH_1}'")
    endif()

    # array-lesson(1), from its scdoc source; the version comes from here.
    find_program(LESSON_SCDOC scdoc)
    if(NOT LESSON_SCDOC)
        message(FATAL_ERROR "scdoc makes the manual page: install it (apt-get install scdoc)")
    endif()
    configure_file(${LESSON_LINUX_DIR}/array-lesson.1.scd.in ${LESSON_DOC_DIR}/array-lesson.1.scd @ONLY)
    set(compress_doc ${PROJECT_SOURCE_DIR}/cmake/CompressDoc.cmake)
    add_custom_command(OUTPUT ${LESSON_DOC_DIR}/array-lesson.1.gz
        COMMAND ${CMAKE_COMMAND} -DSCDOC=${LESSON_SCDOC}
            -DSOURCE_DATE_EPOCH=${LESSON_RELEASE_EPOCH}
            -DINPUT=${LESSON_DOC_DIR}/array-lesson.1.scd
            -DOUTPUT=${LESSON_DOC_DIR}/array-lesson.1.gz -P ${compress_doc}
        DEPENDS ${LESSON_DOC_DIR}/array-lesson.1.scd ${LESSON_CHANGELOG} ${compress_doc}
        COMMENT "Making the manual page array-lesson(1)"
        VERBATIM)
    add_custom_command(OUTPUT ${LESSON_DOC_DIR}/changelog.gz
        COMMAND ${CMAKE_COMMAND} -DINPUT=${LESSON_CHANGELOG}
            -DOUTPUT=${LESSON_DOC_DIR}/changelog.gz -P ${compress_doc}
        DEPENDS ${LESSON_CHANGELOG} ${compress_doc}
        VERBATIM)
    add_custom_target(deb_docs ALL
        DEPENDS ${LESSON_DOC_DIR}/array-lesson.1.gz ${LESSON_DOC_DIR}/changelog.gz)

    install(FILES ${LESSON_DOC_DIR}/array-lesson.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${LESSON_DOC_DIR}/changelog.gz ${LESSON_DOC_DIR}/copyright
        DESTINATION ${LESSON_DEB_DOCDIR})
endif()

# --- Debian package --------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME array-lesson)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ArrayLesson developers")
set(CPACK_PACKAGE_CONTACT "${LESSON_DEB_MAINTAINER}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME array-lesson)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"two-dimensional arrays in Pascal, step by step
Обработка двумерных массивов: a teaching aid that runs a short Pascal
program one step at a time. It counts the numbers greater than 5 in a
two-dimensional array and shows the highlighted source line, the array
in memory, the variables and the program's output at every step.
.
Учебная программа: пошаговое выполнение программы на Паскале, которая
считает количество чисел больше 5 в двумерном массиве.")
# dpkg-shlibdeps names the libraries the binary links, with the versions its
# symbols need: libc6, libstdc++6, libgcc-s1, libqt6core6, libqt6gui6 and
# libqt6widgets6. What it cannot see is named here: Qt's platform plugins,
# loaded at run time, Qt's own Russian texts, and the fonts the window is laid out for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-wine, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The .deb installs under /usr. Set for that generator alone: the source
# tarball reads the same variable and would put the sources under usr/.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
"if(CPACK_GENERATOR STREQUAL \"DEB\")
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
endif()
")

# "make package_source" would otherwise sweep up every build directory.
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\.git/" "/build[^/]*/")

include(CPack)

find_program(LESSON_DPKG_DEB dpkg-deb)
find_program(LESSON_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(LESSON_DPKG_DEB AND LESSON_DPKG_SHLIBDEPS)
    add_test(NAME deb_package_contents
        COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/deb_contents.sh
            ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/packaging/deb ${PROJECT_VERSION})
endif()
