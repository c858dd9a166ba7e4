# The icon, rendered from the project's SVG into PNG files at the sizes desktops ask for.
# They are built into the program as its window icon, which Qt reads without any plugin (an
# SVG it draws only with its SVG plugin, and asking whether it has one loads every image
# format plugin). On Windows they also make the .exe's icon resource (Explorer, Start menu,
# task bar).
find_program(K8055_RSVG_CONVERT rsvg-convert REQUIRED)
set(K8055_ICON_DIR ${CMAKE_BINARY_DIR}/icon)
set(K8055_ICON_PNGS)
foreach(size 16 24 32 48 64 256)
    set(png ${K8055_ICON_DIR}/png/${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${K8055_ICON_DIR}/png
        COMMAND ${K8055_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${K8055_ICON_SVG}
        DEPENDS ${K8055_ICON_SVG} VERBATIM)
    list(APPEND K8055_ICON_PNGS ${png})
endforeach()
set(icons ${K8055_ICON_PNGS})
if(WIN32)
    find_program(K8055_ICOTOOL icotool REQUIRED)
    add_custom_command(OUTPUT ${K8055_ICON_DIR}/k8055panel.ico
        COMMAND ${K8055_ICOTOOL} -c -o ${K8055_ICON_DIR}/k8055panel.ico ${K8055_ICON_PNGS}
        DEPENDS ${K8055_ICON_PNGS} VERBATIM)
    list(APPEND icons ${K8055_ICON_DIR}/k8055panel.ico)
endif()
add_custom_target(k8055_icons DEPENDS ${icons})
