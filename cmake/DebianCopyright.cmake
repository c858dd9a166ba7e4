# Writes the Debian package's copyright file, in Debian's machine-readable format, from the
# project's LICENSE, so the licence text is kept in one place. Script mode:
#   cmake -DLICENSE=LICENSE -DOUTPUT=file -DPACKAGE=name -DCONTACT="Name <address>"
#         -DSOURCE=where -P DebianCopyright.cmake
# LICENSE is the MIT licence: a title, a "Copyright (c) YEARS HOLDER" line, then its text.

foreach(variable LICENSE OUTPUT PACKAGE CONTACT SOURCE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "DebianCopyright.cmake: ${variable} not given")
    endif()
endforeach()

file(READ ${LICENSE} licence)
if(NOT licence MATCHES "^MIT License\n+Copyright \\(c\\) ([^\n]+)\n+(.*[^\n])\n*$")
    message(FATAL_ERROR "${LICENSE}: not the MIT licence with one copyright line")
endif()
set(holders "${CMAKE_MATCH_1}")
set(text "${CMAKE_MATCH_2}")

# Each line of the text indented by one space, an empty line written as " .".
string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
string(REPLACE "\n" "\n " text "${text}")

file(WRITE ${OUTPUT} "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PACKAGE}
Upstream-Contact: ${CONTACT}
Source: ${SOURCE}

Files: *
Copyright: ${holders}
License: MIT
 ${text}
")
