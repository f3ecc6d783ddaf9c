# The installer's programs, built beside Tramel in app/. Its image (setup-image) gets the program's
# files appended by the packer mksetup, which makes `setup` one file; unTR is the helper the removal
# leaves behind to delete the program.
set(TRAMEL_APP_DIR ${CMAKE_BINARY_DIR}/app)
add_executable(unTR ${CMAKE_SOURCE_DIR}/app/untr/main.cpp)
target_link_libraries(unTR PRIVATE tramel_install)
add_executable(mksetup ${CMAKE_SOURCE_DIR}/app/mksetup/main.cpp)
target_link_libraries(mksetup PRIVATE tramel_install)
add_executable(SetupImage ${CMAKE_SOURCE_DIR}/app/setup/main.cpp)
set_target_properties(SetupImage PROPERTIES OUTPUT_NAME setup-image)
target_link_libraries(SetupImage PRIVATE tramel_windows)
set_target_properties(unTR mksetup SetupImage PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${TRAMEL_APP_DIR})

set(TRAMEL_SETUP ${TRAMEL_APP_DIR}/setup)
set(TRAMEL_SETUP_LOGO ${CMAKE_SOURCE_DIR}/src/reports/pictures/tramel.gif)
set(TRAMEL_SETUP_MEMBERS Tramel=$<TARGET_FILE:Tramel> Tramel-windows=$<TARGET_FILE:TramelWindows>)
set(TRAMEL_SETUP_INPUTS Tramel TramelWindows)
if(TARGET TramelBrowserHost)
  list(APPEND TRAMEL_SETUP_MEMBERS tramel-browser-host=$<TARGET_FILE:TramelBrowserHost>)
  list(APPEND TRAMEL_SETUP_INPUTS TramelBrowserHost)
endif()
list(APPEND TRAMEL_SETUP_MEMBERS unTR.e_e:z=$<TARGET_FILE:unTR> tramel.gif:z=${TRAMEL_SETUP_LOGO} skins/)
list(APPEND TRAMEL_SETUP_INPUTS unTR ${TRAMEL_SETUP_LOGO})
# The help pages, which the program also writes into its folder when they are missing.
foreach(page Tramel.htm Tramel-d.htm)
  list(APPEND TRAMEL_SETUP_MEMBERS ${page}:z=${CMAKE_SOURCE_DIR}/src/ui/windows/help/${page})
  list(APPEND TRAMEL_SETUP_INPUTS ${CMAKE_SOURCE_DIR}/src/ui/windows/help/${page})
endforeach()
# The shipped skins go into the skins folder, compressed.
if(TARGET skins)
  list(APPEND TRAMEL_SETUP_INPUTS skins)
  foreach(skin Slate Meadow Orbit)
    list(APPEND TRAMEL_SETUP_MEMBERS skins/${skin}.bmp:z=${CMAKE_BINARY_DIR}/skins/${skin}.bmp)
    list(APPEND TRAMEL_SETUP_INPUTS ${CMAKE_BINARY_DIR}/skins/${skin}.bmp)
  endforeach()
endif()
add_custom_command(OUTPUT ${TRAMEL_SETUP}
  COMMAND mksetup ${TRAMEL_SETUP} $<TARGET_FILE:SetupImage> ${TRAMEL_SETUP_MEMBERS}
  DEPENDS mksetup SetupImage ${TRAMEL_SETUP_INPUTS}
  COMMENT "Packing the installer setup"
  VERBATIM)
add_custom_target(SetupProgram ALL DEPENDS ${TRAMEL_SETUP})
