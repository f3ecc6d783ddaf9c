# The shipped skins are built into the window libraries as Qt resources: the skin generator draws them at
# build time (app/skingen), rcc packs what it drew into a library of its own, and the program writes them
# into the user's skins folder. Included after app/skingen, whose target `skins` draws them.
set(TRAMEL_SHIPPED_SKIN_NAMES Slate Meadow Orbit)
set(TRAMEL_SHIPPED_SKINS_QRC ${CMAKE_BINARY_DIR}/generated/ShippedSkins.qrc)
set(TRAMEL_SHIPPED_SKINS_CPP ${CMAKE_BINARY_DIR}/generated/qrc_ShippedSkins.cpp)
set(shipped_skin_entries "")
set(shipped_skin_files "")
foreach(skin IN LISTS TRAMEL_SHIPPED_SKIN_NAMES)
  string(APPEND shipped_skin_entries "    <file alias=\"${skin}.bmp\">${CMAKE_BINARY_DIR}/skins/${skin}.bmp</file>\n")
  list(APPEND shipped_skin_files ${CMAKE_BINARY_DIR}/skins/${skin}.bmp)
endforeach()
file(CONFIGURE OUTPUT ${TRAMEL_SHIPPED_SKINS_QRC} CONTENT
     "<RCC>\n  <qresource prefix=\"/skins\">\n${shipped_skin_entries}  </qresource>\n</RCC>\n")
add_custom_command(OUTPUT ${TRAMEL_SHIPPED_SKINS_CPP}
                   COMMAND Qt6::rcc --name ShippedSkins --output ${TRAMEL_SHIPPED_SKINS_CPP} ${TRAMEL_SHIPPED_SKINS_QRC}
                   DEPENDS ${TRAMEL_SHIPPED_SKINS_QRC} ${shipped_skin_files} skins
                   COMMENT "Packing the shipped skins")
add_library(tramel_shipped_skins STATIC ${TRAMEL_SHIPPED_SKINS_CPP})
set_target_properties(tramel_shipped_skins PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
target_link_libraries(tramel_shipped_skins PRIVATE Qt6::Core)
target_link_libraries(tramel_windows PUBLIC tramel_shipped_skins)
