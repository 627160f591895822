# Install rules and the Debian package: the executable, the desktop entry for the application
# menu, an icon made from the skin's artwork, the playlist MIME type, the AppStream metainfo,
# the man page, the licence as the copyright file and the changelog.
# `make package` builds the package from a Release build of the executable alone, stripped.
include(GNUInstallDirs)

set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/yarvikmp)

# Man pages and changelogs are shipped compressed; -n keeps the name and time out of the .gz,
# so the same sources give the same bytes.
set(COMPRESSED)
foreach(pair "yarvikmp.1;yarvikmp.1.gz" "changelog;changelog.gz")
  list(GET pair 0 source)
  list(GET pair 1 target)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${target}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                     COMMAND sh -c "gzip -9nc \"$1\" >\"$2\"" sh ${PACKAGING_DIR}/${source}
                             ${CMAKE_BINARY_DIR}/packaging/${target}
                     DEPENDS ${PACKAGING_DIR}/${source} VERBATIM)
  list(APPEND COMPRESSED ${CMAKE_BINARY_DIR}/packaging/${target})
endforeach()
add_custom_target(yarvikmp-docs ALL DEPENDS ${COMPRESSED})
# What the package holds, for building it without the tests and benchmarks.
add_custom_target(package-contents DEPENDS yarvikmp yarvikmp-docs)

install(TARGETS yarvikmp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The same desktop-file ID as the entry the player writes under the user's data home at start,
# so that the user's entry takes the place of this one and the menu lists the player once.
install(FILES ${PACKAGING_DIR}/yarvikmp.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 128)
  set(icon ${CMAKE_SOURCE_DIR}/resources/icon_${size}.png)
  if(size EQUAL 128)
    set(icon ${CMAKE_SOURCE_DIR}/resources/icon.png)
  endif()
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME yarvikmp.png)
endforeach()
install(FILES ${PACKAGING_DIR}/yarvikmp-ypl.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${PACKAGING_DIR}/org.yarvikmp.YarvikMP.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_BINARY_DIR}/packaging/yarvikmp.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${DOC_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${DOC_DIR} RENAME copyright)
install(FILES ${PACKAGING_DIR}/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME yarvikmp)

set(CPACK_PACKAGE_NAME yarvikmp)
set(CPACK_PACKAGE_VENDOR "YarvikMP developers")
set(CPACK_PACKAGE_CONTACT "YarvikMP developers <yarvikmp@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small skinned media player")
set(CPACK_PACKAGE_DESCRIPTION
    "YarvikMP plays audio and video files (WAV, MP3, MIDI, AVI, MPG, WMA and
anything else the installed GStreamer plug-ins open) and keeps them in a
playlist, which it plays in order, repeating the whole list, or at random.
Its main and playlist windows are cut to the shape of their skins and are
moved by dragging the picture; a translucent mini window can stand in for
all the others.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Depends: what the player needs to start, lay out its windows and play the demo's WAV and MP3
# tracks, and to register the playlist type at start. Recommends: the plug-ins and the
# soundfont for the other formats, and ALSA's output (the sound servers' sinks, pulsesink among
# them, come with plugins-good).
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-dejavu-core, fonts-dejavu-extra, fonts-urw-base35, shared-mime-info")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "gstreamer1.0-plugins-bad, gstreamer1.0-plugins-ugly, gstreamer1.0-libav, fluid-soundfont-gm, gstreamer1.0-alsa, gstreamer1.0-x")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
include(CPack)
