# cmake -DSRC=file -DDST=file -P CopyIfMissing.cmake
# Puts a default file in place without ever overwriting what a user changed.
if(NOT EXISTS "${DST}")
  get_filename_component(dir "${DST}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SRC}" "${DST}")
endif()
