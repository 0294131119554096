# Runs before anything is copied, so a folder that no desktop entry can name
# is refused whole. Quoted, an Exec path may hold blanks, but these would need
# escapes that not every desktop reads alike.
if(CMAKE_INSTALL_PREFIX MATCHES "[\"`$\\%\n]")
  message(FATAL_ERROR "A desktop entry cannot start a program in ${CMAKE_INSTALL_PREFIX}: "
                      "choose a folder without \", `, $, \\ or %")
endif()
