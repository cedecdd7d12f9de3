# Installing the game under a prefix, and its Debian package.
#
#   bin/fernhollow                                  the game (games/ in the package)
#   share/fernhollow/{art,layouts,icon,settings.json}  its data (found beside bin/)
#   share/applications/org.fernhollow.Fernhollow.desktop
#   share/icons/hicolor/{scalable,NxN}/apps/fernhollow.{svg,png}
#   share/metainfo/org.fernhollow.Fernhollow.metainfo.xml
#   share/doc/fernhollow/                           README, changelog, copyright, docs
#
# scripts/package.sh builds the package (cpack -G DEB).

set(FH_APP_ID "org.fernhollow.Fernhollow")
set(FH_HOMEPAGE_URL "https://fernhollow.org/" CACHE STRING
    "The publisher's page of the game, named in the AppStream metainfo")
set(FH_SCREENSHOT_URL "https://fernhollow.org/screenshots/" CACHE STRING
    "Where the publisher serves packaging/screenshots/*.png, for the AppStream metainfo")
set(FH_ICON_SIZES 16 22 24 32 48 64 128 256 512)

# ---- this release, from the changelog ------------------------------------------
# CHANGELOG.md must have an entry "## <project version> - <YYYY-MM-DD>"; its
# date and bullet points become the metainfo's release entry.
file(STRINGS "${CMAKE_SOURCE_DIR}/CHANGELOG.md" fh_changelog ENCODING UTF-8)
set(FH_RELEASE_DATE "")
set(FH_RELEASE_NOTES "")
set(FH_DEBIAN_NOTES "")
set(fh_in_entry OFF)
foreach(line IN LISTS fh_changelog)
  if(line MATCHES "^## ")
    if(line MATCHES "^## ${PROJECT_VERSION} - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
      set(FH_RELEASE_DATE "${CMAKE_MATCH_1}")
      set(fh_in_entry ON)
    else()
      set(fh_in_entry OFF)
    endif()
  elseif(fh_in_entry AND line MATCHES "^- (.+)$")
    set(fh_note "${CMAKE_MATCH_1}")
    string(REPLACE "&" "&amp;" fh_note "${fh_note}")
    string(REPLACE "<" "&lt;" fh_note "${fh_note}")
    string(REPLACE ">" "&gt;" fh_note "${fh_note}")
    string(REPLACE "`" "" fh_note "${fh_note}")
    string(APPEND FH_RELEASE_NOTES "          <li>${fh_note}</li>\n")
    # Wrapped at 78 columns, as Debian changelogs are.
    string(REPLACE " " ";" fh_words "${fh_note}")
    set(fh_line "  *")
    foreach(word IN LISTS fh_words)
      string(LENGTH "${fh_line} ${word}" fh_len)
      if(fh_len GREATER 78)
        string(APPEND FH_DEBIAN_NOTES "${fh_line}\n")
        set(fh_line "   ")
      endif()
      string(APPEND fh_line " ${word}")
    endforeach()
    string(APPEND FH_DEBIAN_NOTES "${fh_line}\n")
  endif()
endforeach()
if(NOT FH_RELEASE_DATE)
  message(FATAL_ERROR "CHANGELOG.md has no entry \"## ${PROJECT_VERSION} - YYYY-MM-DD\" for this version")
endif()

# The same entry as a Debian changelog, for the package's
# /usr/share/doc/fernhollow/changelog.gz.
execute_process(COMMAND date -u -R -d "${FH_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE fh_release_rfc2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
file(WRITE ${CMAKE_BINARY_DIR}/packaging/changelog
     "fernhollow (${PROJECT_VERSION}) unstable; urgency=medium\n\n${FH_DEBIAN_NOTES}\n"
     " -- The Fernhollow team <games@fernhollow.org>  ${fh_release_rfc2822}\n")

configure_file(packaging/${FH_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${FH_APP_ID}.metainfo.xml @ONLY)

# ---- the icon at the desktop's sizes --------------------------------------------
add_executable(fernhollow-icon app/icon_main.cpp)
target_link_libraries(fernhollow-icon PRIVATE fh_app fh_game fh_engine)
set(fh_icon_svg "${CMAKE_SOURCE_DIR}/assets/icon/fernhollow.svg")
set(fh_icon_dir "${CMAKE_BINARY_DIR}/packaging/icons")
set(fh_icon_pngs "")
foreach(size IN LISTS FH_ICON_SIZES)
  list(APPEND fh_icon_pngs "${fh_icon_dir}/${size}x${size}.png")
endforeach()
add_custom_command(OUTPUT ${fh_icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${fh_icon_dir}
  # (in a sanitised build the tool must not fail the build over leaks in the image library)
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:fernhollow-icon> ${fh_icon_svg} ${fh_icon_dir} ${FH_ICON_SIZES}
  DEPENDS fernhollow-icon ${fh_icon_svg}
  COMMENT "Rendering the application icon")
add_custom_target(fh_icons ALL DEPENDS ${fh_icon_pngs})

# ---- what is installed ----------------------------------------------------------
if(FH_INSTALL_STRIP)
  # As if `cmake --install --strip` had been asked for, unless the command line says otherwise.
  install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP 1)\nendif()")
endif()
install(TARGETS fernhollow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(fh_data "${CMAKE_INSTALL_DATADIR}/fernhollow")
install(DIRECTORY assets/art assets/layouts assets/icon DESTINATION ${fh_data})
# Read-only data: what the player changes lives in $XDG_CONFIG_HOME/fernhollow.
install(FILES assets/settings.json DESTINATION ${fh_data} PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES packaging/${FH_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${FH_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${fh_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS FH_ICON_SIZES)
  install(FILES "${fh_icon_dir}/${size}x${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME fernhollow.png)
endforeach()

# Debian wants the changelog and the manual page compressed, with no time stamp.
find_program(FH_GZIP gzip)
set(fh_doc "${CMAKE_INSTALL_DATADIR}/doc/fernhollow")
install(FILES README.md packaging/copyright DESTINATION ${fh_doc})
install(DIRECTORY docs/ DESTINATION ${fh_doc}/docs)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_BINARY_DIR}/packaging/fernhollow.6.gz
  COMMAND ${FH_GZIP} -9nc ${CMAKE_BINARY_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${FH_GZIP} -9nc ${CMAKE_SOURCE_DIR}/packaging/fernhollow.6 > ${CMAKE_BINARY_DIR}/packaging/fernhollow.6.gz
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog ${CMAKE_SOURCE_DIR}/packaging/fernhollow.6)
add_custom_target(fh_compressed_docs ALL
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_BINARY_DIR}/packaging/fernhollow.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz CHANGELOG.md DESTINATION ${fh_doc})
install(FILES ${CMAKE_BINARY_DIR}/packaging/fernhollow.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# ---- the Debian package ---------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fernhollow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Fernhollow team")
set(CPACK_PACKAGE_CONTACT "The Fernhollow team <games@fernhollow.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "escape-the-room game in a snowed-in timber house")
set(CPACK_PACKAGE_DESCRIPTION
    "You are locked in an old timber house in a snowed-in hollow: find, combine\n"
    "and use what its seven rooms hide, solve the code locks, token boards and\n"
    "tap puzzles, and open the last door. Plays with the mouse or a touch screen.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FH_HOMEPAGE_URL}")
# The SDL2 runtime libraries and the C++ runtime, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the game's text is set in (added to what dpkg-shlibdeps finds).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-cabin, fonts-ebgaramond")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
