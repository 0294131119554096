# The menu and autostart entries and the AppStream description, written for
# the folder the program lands in; scripts/install copies them to where the
# desktop looks for them. The icon is named from the hicolor theme.
set(folder "${CMAKE_INSTALL_PREFIX}")
set(VIKHRELIST_EXEC "\"${folder}/vikhrelist\"")
foreach(entry vikhrelist vikhrelist-autostart)
  message(STATUS "Installing: ${folder}/${entry}.desktop")
  configure_file("${VIKHRELIST_PACKAGING_DIR}/${entry}.desktop.in"
                 "$ENV{DESTDIR}${folder}/${entry}.desktop" @ONLY)
endforeach()

set(VIKHRELIST_SCREENSHOTS "")
if(VIKHRELIST_SCREENSHOTS_URL)
  string(REGEX REPLACE "/+$" "" url "${VIKHRELIST_SCREENSHOTS_URL}")
  set(VIKHRELIST_SCREENSHOTS "  <screenshots>
    <screenshot type=\"default\">
      <caption>The launcher menu, open from the tray icon</caption>
      <caption xml:lang=\"ru\">Меню запуска, открытое со значка в трее</caption>
      <image>${url}/launcher-menu.png</image>
    </screenshot>
    <screenshot>
      <caption>The settings page that edits the menu</caption>
      <caption xml:lang=\"ru\">Страница настройки меню</caption>
      <image>${url}/settings.png</image>
    </screenshot>
  </screenshots>
")
endif()
set(metainfo "${folder}/share/metainfo/${VIKHRELIST_APPSTREAM_ID}.metainfo.xml")
message(STATUS "Installing: ${metainfo}")
configure_file("${VIKHRELIST_PACKAGING_DIR}/vikhrelist.metainfo.xml.in" "$ENV{DESTDIR}${metainfo}" @ONLY)
