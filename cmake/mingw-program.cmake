# Small plain Win32 console programs built with Debian's mingw-w64 compiler inside the Linux build:
# the launcher of a Windows engine under wine, and the probe engine of the tests. They need no Qt,
# so they are built (and their tests run) on every Linux build, with or without Qt for Windows.
find_program(VARNEL_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
if(NOT VARNEL_MINGW_CXX)
  message(WARNING "x86_64-w64-mingw32-g++ not found: the launcher of a Windows engine under wine is not "
                  "built (scripts/install-deps.sh installs g++-mingw-w64-x86-64)")
endif()

# varnel_add_mingw_program(<target> <output .exe> SOURCES <files...> [FLAGS <compiler flags...>])
# Static, so that a copy runs from any folder without the mingw runtime DLLs.
function(varnel_add_mingw_program target output)
  cmake_parse_arguments(arg "" "" "SOURCES;FLAGS" ${ARGN})
  if(NOT VARNEL_MINGW_CXX)
    return()
  endif()
  get_filename_component(folder ${output} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${VARNEL_MINGW_CXX} -std=c++20 -O2 -Wall -Wextra -static -s -I${CMAKE_SOURCE_DIR}/src ${arg_FLAGS}
            -MMD -MF ${output}.d -o ${output} ${arg_SOURCES}
    DEPENDS ${arg_SOURCES}
    DEPFILE ${output}.d
    COMMENT "Building the Windows program ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
