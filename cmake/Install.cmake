# Where an installed Velmor puts its parts, and the Debian package made from them.

install(FILES ${CMAKE_SOURCE_DIR}/resources/velmor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
if(EXISTS ${CMAKE_SOURCE_DIR}/resources/readme.txt)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/readme.txt
            DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME velmor)
set(CPACK_PACKAGE_VENDOR "Velmor")
set(CPACK_PACKAGE_CONTACT "Velmor developers <velmor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Rich-text editor that repairs Cyrillic and Latin text typed in the wrong layout")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
# The Qt libraries come from the binaries' own links; the SVG image plugin and
# Qt's Russian texts are loaded at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n")
# Spelling and layout repair work without them, judging layouts by letter
# sequences alone and saying that spelling is unavailable.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-ru, hunspell-en-us")
set(CPACK_GENERATOR DEB)
include(CPack)
