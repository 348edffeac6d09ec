# What the array-lesson package must hold, and the checks of an installed
# tree that the package and a plain `cmake --install` share. Sourced by
# deb_contents.sh, deb_check.sh and install_contents.sh; its checks report
# through the fail() each of them has.

# Packages the control file's Depends must name (versions aside).
DEB_DEPENDS_NAMES="libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n
    fonts-wine fonts-liberation2 libc6 libstdc++6"
# And its Recommends: the window platform for a Wayland desktop.
DEB_RECOMMENDS_NAMES="qt6-wayland"

# Every regular file `cmake --install` puts under the prefix (/usr) with
# LESSON_PACKAGE_DOCS on, relative to /.
INSTALL_FILES="usr/bin/array-lesson
usr/share/applications/array-lesson.desktop
usr/share/icons/hicolor/16x16/apps/array-lesson.png
usr/share/icons/hicolor/24x24/apps/array-lesson.png
usr/share/icons/hicolor/32x32/apps/array-lesson.png
usr/share/icons/hicolor/48x48/apps/array-lesson.png
usr/share/man/man1/array-lesson.1
usr/share/metainfo/array-lesson.metainfo.xml"

# Every regular file the package installs: the same, the manual page
# compressed, debian/'s changelog and copyright, and its lintian override.
DEB_FILES="$(printf '%s\n' "$INSTALL_FILES" | sed 's|man1/array-lesson\.1$|&.gz|')
usr/share/doc/array-lesson/changelog.Debian.gz
usr/share/doc/array-lesson/copyright
usr/share/lintian/overrides/array-lesson"

# deb_missing_names DEPENDS NAMES...: prints the NAMES that the relation
# field DEPENDS (comma-separated, with version constraints) lacks.
deb_missing_names() {
    local named name
    named=$(printf '%s\n' "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/^ *//; s/ *$//')
    shift
    for name in $*; do
        printf '%s\n' "$named" | grep -qx "$name" || printf '%s ' "$name"
    done
}

# check_installed_tree ROOT CHANGELOG: checks what lies under ROOT/usr
# against each other and against the source's debian/changelog: the menu
# entry runs and shows what is installed, the manual page and the AppStream
# releases carry the changelog's version and date, and the AppStream metadata
# names the menu entry and validates.
check_installed_tree() {
    local root=$1 changelog=$2
    local version upstream release first_entry first_release desktop exec_name icon_name page title metainfo
    version=$(dpkg-parsechangelog -l "$changelog" -S Version)
    upstream=${version%-*}
    upstream=${upstream#*:}
    release=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%F)
    # An upstream version is released with its first Debian revision: the
    # date of its oldest entry is the AppStream release's.
    first_entry=$(awk -v upstream="$upstream" '
        /^array-lesson \(/ { v = $2; gsub(/[()]/, "", v); sub(/^[0-9]+:/, "", v); sub(/-[^-]*$/, "", v); mine = v == upstream }
        mine && /^ -- / { sub(/^ -- .*>  /, ""); date = $0 }
        END { print date }' "$changelog")
    first_release=$(date -u -d "$first_entry" +%F)

    desktop=$root/usr/share/applications/array-lesson.desktop
    desktop_key() { sed -n "/^\[$1\]/,/^\[/ s/^$2=//p" "$desktop"; }
    exec_name=$(desktop_key "Desktop Entry" Exec | cut -d' ' -f1)
    icon_name=$(desktop_key "Desktop Entry" Icon)
    [ -n "$exec_name" ] && [ -x "$root/usr/bin/$exec_name" ] ||
        fail "the desktop entry runs '$exec_name', which is not installed in /usr/bin"
    [ -n "$icon_name" ] && ls "$root"/usr/share/icons/hicolor/*/apps/"$icon_name.png" >/dev/null 2>&1 ||
        fail "the desktop entry's icon '$icon_name' is not among the installed icons"
    # Its one action starts the lesson in English, named in both languages.
    [ "$(desktop_key "Desktop Entry" Actions)" = "english;" ] || fail "the desktop entry lists no English action"
    [ "$(desktop_key "Desktop Action english" Exec)" = "$exec_name --lang en" ] ||
        fail "the English action runs '$(desktop_key "Desktop Action english" Exec)'"
    [ -n "$(desktop_key "Desktop Action english" 'Name\[ru\]')" ] || fail "the English action has no Russian name"

    # An icon theme takes an icon's size from its directory; they must agree.
    local png dir_size
    for png in "$root"/usr/share/icons/hicolor/*/apps/*.png; do
        dir_size=$(basename "$(dirname "$(dirname "$png")")")
        [ "$(identify -format '%wx%h' "$png")" = "$dir_size" ] ||
            fail "${png#"$root"} is $(identify -format '%wx%h' "$png"), not $dir_size"
    done

    # The manual page is dated by the release, not by the day it was built.
    page=$root/usr/share/man/man1/array-lesson.1
    if [ -f "$page.gz" ]; then title=$(gzip -dc "$page.gz" | grep -m 1 '^\.TH '); else title=$(grep -m 1 '^\.TH ' "$page"); fi
    [ "$title" = ".TH \"array-lesson\" \"1\" \"$release\" \"array-lesson $upstream\" \"User Commands\"" ] ||
        fail "the manual page's title line is '$title', expected array-lesson(1), dated $release, of version $upstream"

    # AppStream: the component is the menu entry, its newest release this one.
    metainfo=$root/usr/share/metainfo/array-lesson.metainfo.xml
    grep -qx '  <id>array-lesson</id>' "$metainfo" || fail "the AppStream id is not array-lesson, the menu entry's name"
    grep -qx '  <launchable type="desktop-id">array-lesson.desktop</launchable>' "$metainfo" ||
        fail "the AppStream metadata launches no array-lesson.desktop"
    [ "$(grep -m 1 '<release ' "$metainfo" | sed 's/^ *//')" = "<release version=\"$upstream\" date=\"$first_release\">" ] ||
        fail "the newest AppStream release is '$(grep -m 1 '<release ' "$metainfo")', expected $upstream of $first_release"
    local lang
    for lang in name summary; do
        grep -q "<$lang>" "$metainfo" && grep -q "<$lang xml:lang=\"ru\">" "$metainfo" ||
            fail "the AppStream metadata lacks an English or a Russian <$lang>"
    done
    appstream_validate "$metainfo" || fail "appstreamcli does not accept $metainfo"
}

# appstream_validate FILE: Debian 12's appstreamcli warns about any component
# id that is not a reversed domain name. The id is the menu entry's name,
# array-lesson, which is also the program's Wayland app id, and the project
# owns no domain to reverse yet; that one warning is let through as a note.
# Everything else it reports as a warning or error fails.
appstream_validate() {
    appstreamcli validate --no-net --pedantic --override=cid-desktopapp-is-not-rdns=info "$1"
}
