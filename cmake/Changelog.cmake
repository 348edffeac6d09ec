# The version has one home: the newest entry of debian/changelog, which the
# Debian package takes as it is ("1.0.0-1"). The program, its --version, the
# manual page and the AppStream releases take the upstream part ("1.0.0").
# Included before project(), which is given LESSON_UPSTREAM_VERSION.

set(LESSON_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
cmake_path(NORMAL_PATH LESSON_CHANGELOG)

file(STRINGS ${LESSON_CHANGELOG} lesson_changelog_head LIMIT_COUNT 1)
# package (epoch:upstream-revision) distribution; urgency=...
if(NOT lesson_changelog_head MATCHES "^array-lesson \\(([0-9]+:)?(([0-9]+)\\.([0-9]+)\\.([0-9]+))-([0-9A-Za-z.+~]+)\\) ")
    message(FATAL_ERROR "${LESSON_CHANGELOG}: the first line names no version 'a.b.c-r' of array-lesson: '${lesson_changelog_head}'")
endif()
set(LESSON_UPSTREAM_VERSION ${CMAKE_MATCH_2})
set(LESSON_DEBIAN_VERSION ${CMAKE_MATCH_1}${CMAKE_MATCH_2}-${CMAKE_MATCH_6})
# The Windows version record (resources/windows/array-lesson.rc) takes the
# upstream version's three numbers from the resource compiler's command line:
# numbers pass through every resource compiler's quoting as they are, where a
# quoted string does not.
set(LESSON_RC_DEFINITIONS LESSON_VERSION_MAJOR=${CMAKE_MATCH_3} LESSON_VERSION_MINOR=${CMAKE_MATCH_4}
    LESSON_VERSION_PATCH=${CMAKE_MATCH_5})
# A new entry is a new version: the tree configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LESSON_CHANGELOG})

# lesson_changelog_date(OUT DATE FORMAT): a changelog date ("Tue, 15 Dec 2026
# 12:00:00 +0000") in date(1)'s FORMAT, in UTC.
function(lesson_changelog_date out date format)
    execute_process(COMMAND date -u -d "${date}" "+${format}"
        OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR value STREQUAL "")
        message(FATAL_ERROR "${LESSON_CHANGELOG}: cannot read the date '${date}'")
    endif()
    set(${out} ${value} PARENT_SCOPE)
endfunction()

# lesson_changelog_release_epoch(OUT): the newest entry's date in seconds, so
# that what is built from one release carries its date, not the day of the build.
function(lesson_changelog_release_epoch out)
    file(STRINGS ${LESSON_CHANGELOG} trailer REGEX "^ -- " LIMIT_COUNT 1)
    if(NOT trailer MATCHES "^ -- .+>  (.+)$")
        message(FATAL_ERROR "${LESSON_CHANGELOG}: no ' -- Name <address>  Date' line")
    endif()
    lesson_changelog_date(epoch "${CMAKE_MATCH_1}" "%s")
    set(${out} ${epoch} PARENT_SCOPE)
endfunction()

# lesson_changelog_releases(OUT): the AppStream <release> elements, newest
# first, one per upstream version. A version's release is its first Debian
# entry (1.0.0-1): its date, and its items as the release notes; later
# revisions only change the packaging.
function(lesson_changelog_releases out)
    file(READ ${LESSON_CHANGELOG} text)
    # A semicolon would split the list of lines; it comes back as itself.
    string(REPLACE ";" "<semicolon>" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")

    set(versions "")
    set(version "")
    set(item "")
    foreach(line IN LISTS lines)
        if(line MATCHES "^array-lesson \\(([0-9]+:)?([^-)]+)(-[^)]*)?\\) ")
            set(version ${CMAKE_MATCH_2})
            set(items "")
        elseif(version STREQUAL "")
            continue()
        elseif(line MATCHES "^  \\* (.*)$")
            if(NOT item STREQUAL "")
                list(APPEND items "${item}")
            endif()
            set(item "${CMAKE_MATCH_1}")
        elseif(line MATCHES "^    +(.*)$" AND NOT item STREQUAL "")
            string(APPEND item " ${CMAKE_MATCH_1}")
        elseif(line MATCHES "^ -- .+>  (.+)$")
            if(NOT item STREQUAL "")
                list(APPEND items "${item}")
            endif()
            set(item "")
            # Newest first in the file: a later (older) entry of the same
            # version replaces what an earlier one gave.
            if(NOT version IN_LIST versions)
                list(APPEND versions ${version})
            endif()
            string(MAKE_C_IDENTIFIER "${version}" key)
            set(date_${key} "${CMAKE_MATCH_1}")
            set(notes_${key} "")
            foreach(note IN LISTS items)
                string(REPLACE "&" "&amp;" note "${note}")
                string(REPLACE "<semicolon>" ";" note "${note}")
                string(REPLACE "<" "&lt;" note "${note}")
                string(REPLACE ">" "&gt;" note "${note}")
                string(APPEND notes_${key} "          <li>${note}</li>\n")
            endforeach()
            set(version "")
        endif()
    endforeach()
    if(versions STREQUAL "")
        message(FATAL_ERROR "${LESSON_CHANGELOG}: no complete entry")
    endif()

    set(xml "")
    foreach(version IN LISTS versions)
        string(MAKE_C_IDENTIFIER "${version}" key)
        lesson_changelog_date(day "${date_${key}}" "%F")
        string(APPEND xml "    <release version=\"${version}\" date=\"${day}\">\n"
            "      <description>\n        <ul>\n${notes_${key}}        </ul>\n      </description>\n"
            "    </release>\n")
    endforeach()
    string(REGEX REPLACE "\n$" "" xml "${xml}")
    set(${out} "${xml}" PARENT_SCOPE)
endfunction()
