# Makes the MSI installer and the portable zip from a staged install (cmake -P, through the
# build folder's make-windows-packages.cmake, which sets what the build knows and includes
# this):
#   STAGE     the staged install folder; the zip holds it under its own name
#   VERSION   the product version; TEMPLATE the WiX source to fill in; ICON the .ico
#   WIXL      the wixl program; MSI, ZIP the files to make
#   K8055_TITLE  the program's title, which names the product and its Program Files folder
#   K8055_AUTHORS  the authors' name, the installer's manufacturer
#   BITS      64 or 32: the Windows the program is built for, and so the product (see
#             WindowsProduct.cmake) and its Program Files folder
# Every file of the stage becomes a component of its own, so the installer lists exactly
# what the install rules put there.
#
# The same stage gives the same bytes, whoever makes the files where and when: every time
# in them is SOURCE_DATE_EPOCH (the current time when it is not set), in UTC; names are in
# a fixed order; owners and the umask are left out. The MSI's product code follows from
# the version and the product, its package code from its content.
foreach(var STAGE VERSION TEMPLATE ICON WIXL MSI ZIP K8055_TITLE K8055_AUTHORS BITS)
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

find_program(MSIDUMP msidump REQUIRED)
find_program(MSIBUILD msibuild REQUIRED)
find_program(ZIP_PROGRAM zip REQUIRED)
find_program(TOUCH touch REQUIRED)

# The time of the release (string(TIMESTAMP) reads SOURCE_DATE_EPOCH itself), given to
# every file of the stage: the CAB inside the MSI and the zip keep the files' times.
string(TIMESTAMP epoch "%s" UTC)
string(TIMESTAMP msi_time "%Y/%m/%d %H:%M:%S" UTC)
file(GLOB_RECURSE stage_entries LIST_DIRECTORIES true "${STAGE}/*")
list(SORT stage_entries)
file(CHMOD_RECURSE "${STAGE}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                           WORLD_READ WORLD_EXECUTE)
execute_process(COMMAND "${TOUCH}" -h -d @${epoch} "${STAGE}" ${stage_entries}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not set the times in ${STAGE}")
endif()

# The product code: one per version of each product, so that a newer version is a major
# upgrade of an older one (same upgrade code, other product code).
string(UUID K8055_PRODUCT_CODE NAMESPACE ${K8055_UPGRADE_CODE} NAME "${VERSION}" TYPE SHA1 UPPER)

get_filename_component(msi_name "${MSI}" NAME_WLE)
set(wxs "${out_dir}/${msi_name}.wxs")
configure_file("${TEMPLATE}" "${wxs}" @ONLY)
# msitools convert times to and from the local time zone.
set(utc ${CMAKE_COMMAND} -E env TZ=UTC)
execute_process(COMMAND ${utc} "${WIXL}" --arch ${WIX_ARCH} --output "${MSI}" "${wxs}"
                WORKING_DIRECTORY "${out_dir}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "wixl failed on ${wxs}")
endif()

# wixl writes a random package code and the current time into the summary information.
# Both are replaced with msitools' own tools: the times with the release's, the package
# code first with zeros and then with one made from the resulting file, so two MSIs share
# a package code only if everything else in them is the same.
set(dump "${out_dir}/${msi_name}.tables")
function(set_summary package_code)
    file(REMOVE_RECURSE "${dump}")
    file(MAKE_DIRECTORY "${dump}")
    execute_process(COMMAND ${utc} "${MSIDUMP}" --directory "${dump}" "${MSI}"
                    OUTPUT_QUIET RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "msidump failed on ${MSI}")
    endif()
    set(idt "${dump}/_SummaryInformation.idt")
    file(READ "${idt}" summary)
    # Property 9 is the package code, 12 and 13 the times of creation and of saving.
    string(REGEX REPLACE "\n9\t[^\r\n]*" "\n9\t{${package_code}}" summary "${summary}")
    string(REGEX REPLACE "\n(1[23])\t[^\r\n]*" "\n\\1\t${msi_time}" summary "${summary}")
    file(WRITE "${idt}" "${summary}")
    execute_process(COMMAND ${utc} "${MSIBUILD}" "${MSI}" -i "${idt}" RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "msibuild failed on ${MSI}")
    endif()
    file(REMOVE_RECURSE "${dump}")
endfunction()
set_summary(00000000-0000-0000-0000-000000000000)
file(SHA256 "${MSI}" content)
string(UUID package_code NAMESPACE ${K8055_UPGRADE_CODE} NAME "${content}" TYPE SHA1 UPPER)
set_summary(${package_code})

# The zip: entries in byte order of their names, no owners or other extra fields (-X), DOS
# times in UTC.
get_filename_component(stage_parent "${STAGE}" DIRECTORY)
get_filename_component(stage_name "${STAGE}" NAME)
set(names "${stage_name}\n")
foreach(entry ${stage_entries})
    file(RELATIVE_PATH name "${stage_parent}" "${entry}")
    string(APPEND names "${name}\n")
endforeach()
set(list_file "${out_dir}/${msi_name}.zip-names")
file(WRITE "${list_file}" "${names}")
file(REMOVE "${ZIP}")
execute_process(COMMAND ${utc} "${ZIP_PROGRAM}" -q -X -@ "${ZIP}"
                INPUT_FILE "${list_file}" WORKING_DIRECTORY "${stage_parent}"
                RESULT_VARIABLE result)
file(REMOVE "${list_file}")
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not make ${ZIP}")
endif()
message(STATUS "Made ${MSI} and ${ZIP}")
