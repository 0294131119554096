# The menu and autostart entries, written for the folder the program lands in;
# scripts/install copies them to where the desktop looks for them.
set(folder "${CMAKE_INSTALL_PREFIX}")
set(VIKHRELIST_EXEC "\"${folder}/vikhrelist\"")
set(VIKHRELIST_ICON "${folder}/vikhrelist.png")
foreach(entry vikhrelist vikhrelist-autostart)
  message(STATUS "Installing: ${folder}/${entry}.desktop")
  configure_file("${VIKHRELIST_PACKAGING_DIR}/${entry}.desktop.in"
                 "$ENV{DESTDIR}${folder}/${entry}.desktop" @ONLY)
endforeach()
