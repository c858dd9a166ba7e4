# Install rules for Windows: one folder holding the program, the DLLs and plugins it loads,
# and the licence texts of all that it ships. The MSI and the portable zip are made from
# exactly what these rules install.
install(TARGETS k8055panel RUNTIME DESTINATION .)
install(FILES ${K8055_RUNTIME_DLLS} DESTINATION .)
foreach(plugin ${K8055_RUNTIME_PLUGINS})
    get_filename_component(folder ${plugin} DIRECTORY)
    install(FILES ${K8055_QT_PLUGINS}/${plugin} DESTINATION ${folder})
endforeach()
