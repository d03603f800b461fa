# The .deb (scripts/package): its dependencies come from the binaries (dpkg-shlibdeps), plus what the
# program loads at run time: libusb 0.1, Qt's platform plugins, Qt's translations of its own dialogs and
# a font for the reports.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hygo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${HYGO_MAINTAINER})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "companion program of the HYGO-2 moisture meter")
set(CPACK_PACKAGE_DESCRIPTION
  "HYGO reads the archive of the HYGO-2 hand-held moisture meter over USB into
projects, keeps moisture and calibration measurements in two tables, prints
reports, exports them to CSV, charts them and maintains the meter's material
tables. The package holds the desktop program, hygo-cli for work without a
window, a virtual meter for demonstrations, the user guide in English and
Russian, and the udev rule that lets the user at the seat use the meter
without root.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${HYGO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HYGO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libusb-0.1-4, qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation2 | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_SOURCE_DIR}/debian/postinst ${CMAKE_CURRENT_SOURCE_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
