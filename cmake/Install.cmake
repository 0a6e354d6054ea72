# Where an installed Velmor puts its parts, and the Debian package made from them.

set(VELMOR_MAINTAINER "Velmor maintainers <maintainers@users.noreply.c-seed-983adfec.example>"
    CACHE STRING "Name and address of whoever answers for the package")
set(VELMOR_RELEASE_DATE 2026-12-16)
set(VELMOR_DOC_DIR ${CMAKE_INSTALL_FULL_DOCDIR})

install(FILES ${CMAKE_SOURCE_DIR}/resources/velmor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/metainfo/org.velmor.velmor.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${CMAKE_SOURCE_DIR}/resources/readme.txt DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Manual pages and the package's changelog go in compressed, as Debian
# keeps them; -n leaves out the time stamp, so a rebuild gives the same bytes.
set(compressed)
function(velmor_compressed template name destination)
    set(plain ${CMAKE_BINARY_DIR}/installed/${name})
    configure_file(${template} ${plain} @ONLY)
    add_custom_command(OUTPUT ${plain}.gz
        COMMAND gzip -9n -c ${plain} > ${plain}.gz
        DEPENDS ${plain}
        VERBATIM)
    install(FILES ${plain}.gz DESTINATION ${destination})
    set(compressed ${compressed} ${plain}.gz PARENT_SCOPE)
endfunction()
velmor_compressed(${CMAKE_SOURCE_DIR}/resources/man/velmor.1.in velmor.1
                  ${CMAKE_INSTALL_MANDIR}/man1)
velmor_compressed(${CMAKE_SOURCE_DIR}/resources/man/velmor-text.1.in velmor-text.1
                  ${CMAKE_INSTALL_MANDIR}/man1)
velmor_compressed(${CMAKE_SOURCE_DIR}/resources/debian/changelog.in changelog
                  ${CMAKE_INSTALL_DOCDIR})
add_custom_target(installed_documents ALL DEPENDS ${compressed})
configure_file(${CMAKE_SOURCE_DIR}/resources/debian/copyright.in
               ${CMAKE_BINARY_DIR}/installed/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/installed/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_PACKAGE_NAME velmor)
set(CPACK_PACKAGE_VENDOR "Velmor")
set(CPACK_PACKAGE_CONTACT "${VELMOR_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "rich-text editor that repairs text typed in the wrong keyboard layout")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmor is a small editor for RTF documents and plain text, made for people
who write in both Cyrillic and Latin letters. Besides ordinary editing it
repairs text typed with the wrong keyboard layout on, transliterates between
Cyrillic and Latin letters, changes letter case, mirrors text, collapses
repeated spaces, commas and periods, and converts the whole text between the
Windows-1251 and DOS-866 code pages. Repaired letters keep their formatting.
The interface is in Russian.

The package also holds velmor-text, which applies the same repairs to files
and pipes from the command line.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries come from the binaries' own links. The SVG plugins draw
# every icon, so they are needed; Qt's Russian button texts and xdg-open
# (which shows the user's guide) make the program whole but it runs without.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, libuchardet0")
# Spelling and layout repair work without the dictionaries, judging layouts by
# letter sequences alone and saying that spelling is unavailable.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils, hunspell-ru, hunspell-en-us")
# The binaries ship stripped. CPack's own -dbgsym package (CMake 3.25) lists
# build-tree paths in its md5sums, which dpkg and lintian reject, so the debug
# symbols stay in the build tree's binaries instead.
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
