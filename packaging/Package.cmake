# The Debian package (make package): CPack's DEB generator over the ordinary
# install, with the files Debian asks of a package beside it.

set(package_doc ${CMAKE_INSTALL_DATADIR}/doc/velquin)

configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${package_doc})

# The package's own change log, compressed as policy wants it.
execute_process(COMMAND date -u -R -d ${VELQUIN_RELEASE_DATE}
                OUTPUT_VARIABLE VELQUIN_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
execute_process(COMMAND gzip -9 -n -c ${CMAKE_BINARY_DIR}/packaging/changelog
                OUTPUT_FILE ${CMAKE_BINARY_DIR}/packaging/changelog.gz
                COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${package_doc})

if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/lintian-overrides
            DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME velquin)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velquin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quorvendal)
set(CPACK_PACKAGE_CONTACT "Quorvendal <quorvendal@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of EmEditor quick macros")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "editor of EmEditor quick macros
Velquin shows the quick macros of the text editor EmEditor as readable
command lines, edits them line by line or as plain text, stores them in
*.eq3 files or as EmEditor's recorded macro, imports the *.eqm files of
EmEditor v2, rewrites them with tools and exports them as source code.
The interface is Japanese.

The package holds the editor (tardo), the command-line tool tardo-macro
on the same core, and the EmEditor plug-in, a Windows DLL that EmEditor
loads under Wine to start the editor, with a host to try it in.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries the programs link come from dpkg-shlibdeps; what no link
# shows is named here: the platform plug-ins of Qt, Qt's Japanese
# translations and the Japanese font of the window.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic")
# The plug-in and its host run under Wine.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "wine")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "bash-completion")
# Stripped programs; their symbols go to velquin-dbgsym.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_SET_DESTDIR ON)

include(CPack)
