# The program's icon is drawn once, as resources/varnel.svg, and rendered here into PNGs at the
# sizes Windows asks for (16, 24, 32, 48 and 256 px): they become the windows' icon (through a
# Qt resource file, varnel.qrc, whose "varnel.png" is the 32 px one), the Linux desktop entry's icon
# (256 px) and, on Windows, the .ico embedded in the executables and shown by the installer.
# Rendered when the build is configured, and again whenever the drawing changes.
find_program(VARNEL_RSVG rsvg-convert REQUIRED DOC "SVG renderer from librsvg2-bin (scripts/install-deps.sh)")

set(VARNEL_ICON_SIZES 16 24 32 48 256)
set(VARNEL_ICON_DIR ${CMAKE_BINARY_DIR}/icon)
set(icon_source ${CMAKE_SOURCE_DIR}/resources/varnel.svg)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${icon_source})
file(MAKE_DIRECTORY ${VARNEL_ICON_DIR})

set(icon_pngs "")
set(qrc_lines "")
foreach(size ${VARNEL_ICON_SIZES})
  set(png ${VARNEL_ICON_DIR}/varnel-${size}.png)
  list(APPEND icon_pngs ${png})
  string(APPEND qrc_lines "    <file>varnel-${size}.png</file>\n")
  if(NOT EXISTS ${png} OR ${icon_source} IS_NEWER_THAN ${png})
    execute_process(COMMAND ${VARNEL_RSVG} --width ${size} --height ${size} --format png --output ${png} ${icon_source}
                    RESULT_VARIABLE rendered)
    if(NOT rendered EQUAL 0)
      message(FATAL_ERROR "could not render ${icon_source} at ${size} px")
    endif()
  endif()
endforeach()
set(VARNEL_ICON_PNG ${VARNEL_ICON_DIR}/varnel-256.png)
file(CONFIGURE OUTPUT ${VARNEL_ICON_DIR}/varnel.qrc CONTENT
"<RCC>
  <qresource prefix=\"/\">
    <file alias=\"varnel.png\">varnel-32.png</file>
${qrc_lines}  </qresource>
</RCC>
")
set(VARNEL_ICON_QRC ${VARNEL_ICON_DIR}/varnel.qrc)

# The sizes a title bar and a taskbar show (16 to 48 px) are also built into the program as raw
# pixels, so that nothing is decoded before the main window is shown: four bytes a pixel, B, G, R
# and A with straight alpha, as Qt's ARGB32 and the window system take them on x86.
find_program(VARNEL_CONVERT convert REQUIRED DOC "ImageMagick (scripts/install-deps.sh)")
set(VARNEL_ICON_PIXELS ${VARNEL_ICON_DIR}/programiconpixels.cpp)
if(NOT EXISTS ${VARNEL_ICON_PIXELS} OR ${icon_source} IS_NEWER_THAN ${VARNEL_ICON_PIXELS})
  set(arrays "")
  set(rows "")
  foreach(size 16 24 32 48)
    set(raw ${VARNEL_ICON_DIR}/varnel-${size}.bgra)
    execute_process(COMMAND ${VARNEL_CONVERT} ${VARNEL_ICON_DIR}/varnel-${size}.png -depth 8 BGRA:${raw}
                    RESULT_VARIABLE converted)
    file(SIZE ${raw} bytes)
    math(EXPR expected "${size} * ${size} * 4")
    if(NOT converted EQUAL 0 OR NOT bytes EQUAL expected)
      message(FATAL_ERROR "could not turn varnel-${size}.png into ${expected} bytes of pixels")
    endif()
    file(READ ${raw} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
    string(APPEND arrays "alignas(4) const unsigned char pixels${size}[] = {${hex}};\n")
    string(APPEND rows "    {${size}, pixels${size}},\n")
  endforeach()
  file(WRITE ${VARNEL_ICON_PIXELS}
"// Made by cmake/varnel-icon.cmake from resources/varnel.svg.
#include \"app/programicon.h\"

namespace {
${arrays}} // namespace

const BuiltInIconImage kBuiltInIconImages[4] = {
${rows}};
")
endif()

if(WIN32)
  # The 256 px image is kept as PNG inside the .ico, as Windows expects; the others as bitmaps.
  find_program(VARNEL_ICOTOOL icotool REQUIRED DOC "icon tool from icoutils (scripts/install-deps.sh)")
  set(VARNEL_ICO ${VARNEL_ICON_DIR}/varnel.ico)
  list(REMOVE_ITEM icon_pngs ${VARNEL_ICON_PNG})
  if(NOT EXISTS ${VARNEL_ICO} OR ${icon_source} IS_NEWER_THAN ${VARNEL_ICO})
    execute_process(COMMAND ${VARNEL_ICOTOOL} --create --output=${VARNEL_ICO} ${icon_pngs} --raw=${VARNEL_ICON_PNG}
                    RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
      message(FATAL_ERROR "could not make ${VARNEL_ICO}")
    endif()
  endif()
endif()
