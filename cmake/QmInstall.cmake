# cmake --install: the program with its movie and sound module, resource bundles and splash
# picture in its own folder (PREFIX/lib/quillmark, where the reader looks for its module and
# bundles), a link to it in PREFIX/bin, and the desktop entry and icons under the freedesktop
# names. The installed program's folder
# is not writable: the reader keeps its settings, notes, downloads and its copy of disc 1's
# database under the user's XDG folders and finds the discs through its settings and Options.
include(GNUInstallDirs)

set(QM_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/quillmark)
install(TARGETS quillmark RUNTIME DESTINATION ${QM_INSTALL_PROGRAM_DIR})
# The movie and sound module, which the program loads from its own folder at the first movie
# or sound.
install(TARGETS qm_media_player LIBRARY DESTINATION ${QM_INSTALL_PROGRAM_DIR})
install(FILES ${QM_BUNDLES} ${QM_SPLASH} DESTINATION ${QM_INSTALL_PROGRAM_DIR})
# The program file keeps its place beside its bundles; bin holds a relative link to it.
install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(RELATIVE_PATH target \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\"
         \"\${CMAKE_INSTALL_PREFIX}/${QM_INSTALL_PROGRAM_DIR}/quillmark\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"\${target}\" \"\${bin}/quillmark\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/quillmark -> \${target}\")
")
# The settings every user starts from (the reader copies them into the user's configuration
# folder at its first start): the program's own splash picture, as scripts/run-reader.sh names it
# for the sample discs, which carry none.
install(CODE "
    file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QM_INSTALL_PROGRAM_DIR}/quillmark.ini\"
         \"[Files]\\nSplash=\${CMAKE_INSTALL_PREFIX}/${QM_INSTALL_PROGRAM_DIR}/splash.bmp\\n\")
    message(STATUS \"Installing: \${CMAKE_INSTALL_PREFIX}/${QM_INSTALL_PROGRAM_DIR}/quillmark.ini\")
")
install(FILES ${PROJECT_SOURCE_DIR}/res/desktop/org.quillmark.Reader.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${QM_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
