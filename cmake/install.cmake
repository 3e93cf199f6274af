# Installing like a desktop program: the runnable tree in PREFIX/lib/tessel (the programs find their
# data from their own path), links to the programs in PREFIX/bin, the desktop entry, icons and manual.
set(TESSEL_TREE lib/tessel)
set(TESSEL_PROGRAMS tessel)
# The converter is installed beside the editor wherever the tree builds it.
if(TARGET tessel-convert)
    list(APPEND TESSEL_PROGRAMS tessel-convert)
endif()
install(TARGETS ${TESSEL_PROGRAMS} RUNTIME DESTINATION ${TESSEL_TREE})
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/tessel DESTINATION ${TESSEL_TREE}/share)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/tessel.desktop DESTINATION share/applications)
install(DIRECTORY ${TESSEL_ICON_OUT}/hicolor DESTINATION share/icons)
install(FILES ${CMAKE_SOURCE_DIR}/data/man/tessel.1 DESTINATION share/man/man1)

# A relative symbolic link made at install time, listed in the install manifest (like the files there,
# without DESTDIR) so that uninstall and the package know it.
function(tessel_install_link target link)
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link}\")
        get_filename_component(folder \"\${link}\" DIRECTORY)
        file(MAKE_DIRECTORY \"\${folder}\")
        message(STATUS \"Installing: \${link} -> ${target}\")
        file(CREATE_LINK \"${target}\" \"\${link}\" SYMBOLIC)
        list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${CMAKE_INSTALL_PREFIX}/${link}\")")
endfunction()
foreach(program ${TESSEL_PROGRAMS})
    tessel_install_link(../${TESSEL_TREE}/${program} bin/${program})
endforeach()
if(TARGET tessel-convert)
    tessel_install_link(tessel.1 share/man/man1/tessel-convert.1)
endif()

add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
        -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
    COMMENT "Removing what the last install put in place")

# `make deb`: a Debian package of the same install under /usr.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/shell/version.h TESSEL_VERSION_LINE REGEX "Program_version = ")
string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" TESSEL_VERSION "${TESSEL_VERSION_LINE}")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tessel)
set(CPACK_PACKAGE_VERSION ${TESSEL_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessel developers")
set(CPACK_PACKAGE_CONTACT "The Tessel developers <tessel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "paint program for 256-colour pixel art")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Tessel is a paint program for pictures of 256 colours, made for pixel artists: a magnifier beside "
    "the normal view, layers, a spare page, drawing effects, a transformable brush, a palette editor and "
    "readers and writers for many paletted formats. tessel-convert converts pictures without a window.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link, as dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
