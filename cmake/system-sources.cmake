# varnel_system_sources(<variable> <folder>): the .cpp and .h files of <folder> that the system being
# built for takes: a file whose name ends in "_posix" is built only for Linux, one ending in "_win32"
# only for Windows, and every other file for both.
function(varnel_system_sources variable folder)
  file(GLOB found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
  if(WIN32)
    list(FILTER found EXCLUDE REGEX "_posix\\.(cpp|h)$")
  else()
    list(FILTER found EXCLUDE REGEX "_win32\\.(cpp|h)$")
  endif()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()
