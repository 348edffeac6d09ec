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

# --- Debian package --------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME array-lesson)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ArrayLesson developers")
set(CPACK_PACKAGE_CONTACT "ArrayLesson developers")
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
