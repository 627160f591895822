# Install rules and the Debian package: the executable, a desktop entry for the application
# menu and an icon made from the skin's artwork.
include(GNUInstallDirs)

install(TARGETS yarvikmp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/yarvikmp-menu.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME yarvikmp-menu.desktop)
install(FILES ${CMAKE_SOURCE_DIR}/resources/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/128x128/apps RENAME yarvikmp.png)

set(CPACK_PACKAGE_NAME yarvikmp)
set(CPACK_PACKAGE_VENDOR "YarvikMP developers")
set(CPACK_PACKAGE_CONTACT "YarvikMP developers <yarvikmp@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Small skinned media player")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, fluid-soundfont-gm, shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-urw-base35, gstreamer1.0-pulseaudio, gstreamer1.0-alsa")
include(CPack)
