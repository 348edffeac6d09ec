# What the array-lesson package must hold; sourced by deb_contents.sh and
# deb_check.sh so that the two agree.

# Packages the control file's Depends must name (versions aside).
DEB_DEPENDS_NAMES="libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n
    fonts-wine fonts-liberation2 libc6 libstdc++6"

# Every regular file the package installs, relative to /.
DEB_FILES="usr/bin/array-lesson
usr/share/applications/array-lesson.desktop
usr/share/doc/array-lesson/changelog.gz
usr/share/doc/array-lesson/copyright
usr/share/icons/hicolor/16x16/apps/array-lesson.png
usr/share/icons/hicolor/24x24/apps/array-lesson.png
usr/share/icons/hicolor/32x32/apps/array-lesson.png
usr/share/icons/hicolor/48x48/apps/array-lesson.png
usr/share/man/man1/array-lesson.1.gz"

# deb_missing_depends DEPENDS: prints the names from DEB_DEPENDS_NAMES that
# the Depends value (comma-separated, with version constraints) lacks.
deb_missing_depends() {
    local named name
    named=$(printf '%s\n' "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//')
    for name in $DEB_DEPENDS_NAMES; do
        printf '%s\n' "$named" | grep -qx "$name" || printf '%s ' "$name"
    done
}
