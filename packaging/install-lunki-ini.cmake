# A lunki.ini already in the folder is the user's menu and is never replaced.
set(installed_ini "${CMAKE_INSTALL_PREFIX}/lunki.ini")
if(EXISTS "$ENV{DESTDIR}${installed_ini}")
  message(STATUS "Kept: ${installed_ini}")
else()
  file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE FILE FILES "${VIKHRELIST_BUNDLED_INI}")
endif()
