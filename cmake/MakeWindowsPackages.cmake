# Makes the MSI installer and the portable zip from a staged install (cmake -P):
#   STAGE     the staged install folder; the zip holds it under its own name
#   VERSION   the product version; TEMPLATE the WiX source to fill in; ICON the .ico
#   WIXL      the wixl program; MSI, ZIP the files to make
#   BITS      64 or 32: the Windows the program is built for, and so the product (see
#             WindowsProduct.cmake) and its Program Files folder
# Every file of the stage becomes a component of its own, so the installer lists exactly
# what the install rules put there.
foreach(var STAGE VERSION TEMPLATE ICON WIXL MSI ZIP BITS)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "MakeWindowsPackages: ${var} not given")
    endif()
endforeach()

set(K8055_WINDOWS_BITS ${BITS})
include(${CMAKE_CURRENT_LIST_DIR}/WindowsProduct.cmake)
if(BITS EQUAL 64)
    set(WIX_ARCH x64)
    set(WXS_WIN64 yes)
    set(WXS_PROGRAM_FILES ProgramFiles64Folder)
else()
    set(WIX_ARCH x86)
    set(WXS_WIN64 no)
    set(WXS_PROGRAM_FILES ProgramFilesFolder)
endif()

# wixl finds files only by paths relative to where it runs: the MSI's folder.
get_filename_component(out_dir "${MSI}" DIRECTORY)
file(RELATIVE_PATH STAGE_FROM_OUT "${out_dir}" "${STAGE}")
file(RELATIVE_PATH ICON "${out_dir}" "${ICON}")
# An identifier for WiX from a path inside the stage.
function(wix_id prefix path out)
    string(MAKE_C_IDENTIFIER "${path}" id)
    set(${out} "${prefix}_${id}" PARENT_SCOPE)
endfunction()

# The <Component>s of the files in folder REL (relative to the stage, "" for its top) and
# a <Directory> for each subfolder, at INDENT.
function(emit_folder rel indent out)
    set(xml "")
    set(base "${STAGE}")
    if(rel)
        set(base "${STAGE}/${rel}")
    endif()
    file(GLOB entries LIST_DIRECTORIES true RELATIVE "${base}" "${base}/*")
    list(SORT entries)
    foreach(entry ${entries})
        set(path "${entry}")
        if(rel)
            set(path "${rel}/${entry}")
        endif()
        if(IS_DIRECTORY "${STAGE}/${path}")
            wix_id(d "${path}" dir_id)
            emit_folder("${path}" "${indent}  " inner)
            string(APPEND xml "${indent}<Directory Id=\"${dir_id}\" Name=\"${entry}\">\n"
                              "${inner}${indent}</Directory>\n")
        else()
            wix_id(c "${path}" component_id)
            wix_id(f "${path}" file_id)
            string(APPEND xml
                "${indent}<Component Id=\"${component_id}\" Guid=\"*\" Win64=\"${WXS_WIN64}\">\n"
                "${indent}  <File Id=\"${file_id}\" Name=\"${entry}\" "
                "Source=\"${STAGE_FROM_OUT}/${path}\" KeyPath=\"yes\"/>\n"
                "${indent}</Component>\n")
            set_property(GLOBAL APPEND PROPERTY wix_components "${component_id}")
        endif()
    endforeach()
    set(${out} "${xml}" PARENT_SCOPE)
endfunction()

emit_folder("" "          " WXS_FILES)
get_property(components GLOBAL PROPERTY wix_components)
set(WXS_COMPONENT_REFS "")
foreach(component ${components})
    string(APPEND WXS_COMPONENT_REFS "      <ComponentRef Id=\"${component}\"/>\n")
endforeach()
string(REGEX REPLACE "\n$" "" WXS_FILES "${WXS_FILES}")
string(REGEX REPLACE "\n$" "" WXS_COMPONENT_REFS "${WXS_COMPONENT_REFS}")

get_filename_component(msi_name "${MSI}" NAME_WLE)
set(wxs "${out_dir}/${msi_name}.wxs")
configure_file("${TEMPLATE}" "${wxs}" @ONLY)
execute_process(COMMAND "${WIXL}" --arch ${WIX_ARCH} --output "${MSI}" "${wxs}"
                WORKING_DIRECTORY "${out_dir}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "wixl failed on ${wxs}")
endif()

get_filename_component(stage_parent "${STAGE}" DIRECTORY)
get_filename_component(stage_name "${STAGE}" NAME)
file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${stage_name}"
                WORKING_DIRECTORY "${stage_parent}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not make ${ZIP}")
endif()
message(STATUS "Made ${MSI} and ${ZIP}")
