# The main window sits on top: it knows every window, and no window knows it.
# Fails when a file under src/ outside src/shell/ includes a shell/ header.
# Run as: cmake -DSRC=<src folder> -P CheckLayering.cmake
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(bad "")
foreach(f IN LISTS files)
  if(f MATCHES "^shell/")
    continue()
  endif()
  file(STRINGS "${SRC}/${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]shell/")
  foreach(h IN LISTS hits)
    string(APPEND bad "  src/${f}: ${h}\n")
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "Files below the main window include it:\n${bad}")
endif()
message(STATUS "No file outside src/shell includes shell/")
