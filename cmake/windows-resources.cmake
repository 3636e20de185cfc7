# The Windows executables' own resources: the program's icon and a version resource (product name,
# file description, version, copyright), compiled with windres. Every executable a user sees calls
#   varnel_windows_resources(<target> "<file description>")
# after add_executable; the version and the copyright come from the project (CMakeLists.txt).
enable_language(RC)

# "10.2" -> "10,2,0,0", as the binary version fields want it.
set(version_fields ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR})
foreach(part PATCH TWEAK)
  if(PROJECT_VERSION_${part} STREQUAL "")
    list(APPEND version_fields 0)
  else()
    list(APPEND version_fields ${PROJECT_VERSION_${part}})
  endif()
endforeach()
string(REPLACE ";" "," VARNEL_VERSION_COMMAS "${version_fields}")

function(varnel_windows_resources target description)
  get_target_property(resource_name ${target} OUTPUT_NAME)
  if(NOT resource_name)
    set(resource_name ${target})
  endif()
  set(resource_file ${resource_name}.exe)
  set(resource_description ${description})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources.rc)
  configure_file(${CMAKE_SOURCE_DIR}/resources/varnel.rc.in ${rc} @ONLY)
  # windres does not report the icon it reads: a new drawing must still rebuild the resources.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${VARNEL_ICO})
  target_sources(${target} PRIVATE ${rc})
endfunction()
