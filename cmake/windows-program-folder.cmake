# The Windows build: every program lands in <build>/bin, which is made a complete program folder
# (Qt's DLLs, the platform plugin, the mingw runtime, the font), so the tests run under wine from
# there. The same files are installed beside the configurator by `cmake --install`.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(qt_prefix "${QT6_INSTALL_PREFIX}")
set(runtime_dlls Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll
                 libwinpthread-1.dll)
list(TRANSFORM runtime_dlls PREPEND "${qt_prefix}/bin/")
# The layout was measured with Liberation Sans, which Windows does not have: it travels with us.
set(font_folder /usr/share/fonts/truetype/liberation)
set(font_files ${font_folder}/LiberationSans-Regular.ttf ${font_folder}/LiberationSans-Bold.ttf)
foreach(file ${runtime_dlls} ${font_files})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "missing for the Windows program folder: ${file}")
  endif()
endforeach()

# Qt Test only for the test programs: it is not installed.
file(COPY ${runtime_dlls} ${qt_prefix}/bin/Qt6Test.dll DESTINATION ${CMAKE_BINARY_DIR}/bin)
file(COPY ${qt_prefix}/plugins/platforms/qwindows.dll ${qt_prefix}/plugins/platforms/qoffscreen.dll
     DESTINATION ${CMAKE_BINARY_DIR}/bin/platforms)
file(COPY ${font_files} DESTINATION ${CMAKE_BINARY_DIR}/bin/fonts)
file(COPY /usr/share/doc/fonts-liberation/copyright DESTINATION ${CMAKE_BINARY_DIR}/bin/fonts)

install(FILES ${runtime_dlls} DESTINATION .)
install(FILES ${qt_prefix}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${font_files} DESTINATION fonts)
install(FILES /usr/share/doc/fonts-liberation/copyright DESTINATION fonts RENAME LICENSE-Liberation.txt)
