# CPack's settings for the Debian package (make package). The install rules
# are in packaging/CMakeLists.txt; dpkg-shlibdeps finds the libraries that the
# shell, its web-process module and the clean-up tool load. Programs the
# shell only runs as children are named here.
set(CPACK_GENERATOR DEB)
# CPack installs from the build tree as it is: it does not build the whole
# tree first (`make package` builds it before). The package tests run beside
# the others, and a build then would relink programs other tests are running.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_PACKAGE_NAME ostrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Ostrel developers")
set(CPACK_PACKAGE_CONTACT "${OSTREL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "web-design application with a native desktop shell")
set(CPACK_PACKAGE_DESCRIPTION "Zell Ostrel is a web-design application. Its interface is a web page shown
by a native shell on GTK and WebKitGTK, which gives the page local files,
native dialogs, the clipboard, menus, recent documents, local preview web
servers and a node process.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${OSTREL_HOMEPAGE}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# node runs the bundle's node core as a child process; bubblewrap and
# xdg-dbus-proxy hold the web processes in WebKit's sandbox; Chromium serves
# as the live-preview browser when it is installed.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "nodejs, bubblewrap, xdg-dbus-proxy")
# Pages show emoji and Chinese, Japanese and Korean text with these fonts
# rather than as boxes.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "chromium")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
