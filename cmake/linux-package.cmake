# What the Debian packages carry besides the programs and the guide: a link in bin/ for each
# program, the desktop entry, the icon at the sizes desktops ask for and as a drawing, the AppStream
# metainfo, the man pages and the bash completion (resources/linux), the version and date filled in. debian/*.install splits them
# between the packages: varnelcmd's for varnel-cli, the window's for varnel.
set(linux_resources ${CMAKE_SOURCE_DIR}/resources/linux)

foreach(program varnel varnelcmd)
  install(CODE "
    set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(CREATE_LINK ../${VARNEL_PROGRAM_DESTINATION}/${program} \"\${link}\" SYMBOLIC)
    message(STATUS \"Installing: \${link}\")
  ")
  configure_file(${linux_resources}/${program}.1.in ${CMAKE_BINARY_DIR}/linux/${program}.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/linux/${program}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${linux_resources}/varnel.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME ${program})
endforeach()

configure_file(${linux_resources}/varnel.desktop.in ${CMAKE_BINARY_DIR}/linux/${VARNEL_APP_ID}.desktop @ONLY)
configure_file(${linux_resources}/varnel.metainfo.xml.in ${CMAKE_BINARY_DIR}/linux/${VARNEL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/linux/${VARNEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/linux/${VARNEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The hicolor theme's sizes; the build renders the drawing at the sizes the windows use already.
foreach(size 16 24 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/linux/icon-${size}.png)
  if(NOT EXISTS ${png} OR ${CMAKE_SOURCE_DIR}/resources/varnel.svg IS_NEWER_THAN ${png})
    execute_process(COMMAND ${VARNEL_RSVG} --width ${size} --height ${size} --format png --output ${png}
                            ${CMAKE_SOURCE_DIR}/resources/varnel.svg RESULT_VARIABLE rendered)
    if(NOT rendered EQUAL 0)
      message(FATAL_ERROR "could not render the icon at ${size} px")
    endif()
  endif()
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${VARNEL_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/varnel.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${VARNEL_APP_ID}.svg)
