# Copies FROM into the folder of TO, which has the same file name, unless TO exists.
if(NOT EXISTS "${TO}")
  get_filename_component(folder "${TO}" DIRECTORY)
  file(COPY "${FROM}" DESTINATION "${folder}")
endif()
