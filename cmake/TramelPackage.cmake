# The Debian package (`cpack -G DEB` in the build directory): the programs, the desktop entry with the
# configuration files' MIME type and verbs, the icons, the help pages and the shipped skins. The
# desktop's own triggers refresh its menu and MIME caches, so the package needs no scripts of its own.
# The self-extracting `setup` stays for users without packages.
install(TARGETS Tramel TramelWindows RUNTIME DESTINATION bin)
if(TARGET TramelBrowserHost)
  install(TARGETS TramelBrowserHost RUNTIME DESTINATION bin)
endif()
install(FILES ${CMAKE_SOURCE_DIR}/app/package/tramel.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/app/package/tramel.xml DESTINATION share/mime/packages)
install(FILES ${CMAKE_SOURCE_DIR}/src/ui/windows/pictures/tramel.png
        DESTINATION share/icons/hicolor/32x32/apps)
install(FILES ${CMAKE_SOURCE_DIR}/src/ui/windows/pictures/tramel@2x.png
        DESTINATION share/icons/hicolor/64x64/apps RENAME tramel.png)
install(FILES ${CMAKE_SOURCE_DIR}/src/ui/windows/help/Tramel.htm
        ${CMAKE_SOURCE_DIR}/src/ui/windows/help/Tramel-d.htm DESTINATION share/tramel)
if(TARGET skins)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/skins/ DESTINATION share/tramel/skins FILES_MATCHING PATTERN "*.bmp")
endif()

set(CPACK_PACKAGE_NAME tramel)
set(CPACK_PACKAGE_VENDOR "Marquil")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Download manager and offline website grabber")
set(CPACK_PACKAGE_CONTACT "Marquil <tramel@marquil.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded only when the password key is needed, so no program names it among its libraries.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsecret-1-0")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
