# Read by cpack before it makes each package (CPACK_PROJECT_CONFIG_FILE). Without
# dpkg-shlibdeps, CPack leaves out the libraries the program links and makes a .deb that
# installs without Qt; better no package than that one.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
    find_program(K8055_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(NOT K8055_DPKG_SHLIBDEPS)
        message(FATAL_ERROR
                "dpkg-shlibdeps was not found. It finds the libraries the Debian package must "
                "depend on (Qt 6 and the C++ runtime); without it the package would lack them. "
                "Install it with: sudo apt-get install dpkg-dev (./scripts/setup.sh does).")
    endif()
endif()
