# k8055_include_roots(<target> PUBLIC <header>...)
#
# Gives a library of src/ (or of the tests, the benchmarks and the tools) include roots that
# hold only its own headers, so that the compiler refuses an include from a library that a
# target does not link. Includes name the library's folder, as in "board/Board.h"; the
# folder is the one of the CMakeLists.txt that calls this.
#
#   - Its users (PUBLIC, and so whoever links them publicly) see only the headers named
#     after PUBLIC: links to them in <build>/include/<target>/<folder>/. A header is public
#     when a file of another target includes it, or a public header does.
#   - Its own sources see the whole folder: <build>/private/<target>/<folder> is a link to it.
#     A library of headers alone (INTERFACE) has no sources of its own, and so no such root.
#
# A header that CMake generates (configure_file) into the folder's build folder is named as
# the others are; it must be public, as the private root is the source folder. Both roots
# are made anew at each configure, so a header taken off the list is gone from them.
function(k8055_include_roots target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC")
    if(arg_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "k8055_include_roots(${target}): unknown ${arg_UNPARSED_ARGUMENTS}")
    endif()
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(public_root ${PROJECT_BINARY_DIR}/include/${target})
    set(private_root ${PROJECT_BINARY_DIR}/private/${target})
    # REMOVE_RECURSE removes a link to a folder, never what it points to.
    file(REMOVE_RECURSE ${public_root} ${private_root})
    file(MAKE_DIRECTORY ${public_root}/${folder})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        file(MAKE_DIRECTORY ${private_root})
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${private_root}/${folder} SYMBOLIC)
    endif()
    foreach(header IN LISTS arg_PUBLIC)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
            set(file ${CMAKE_CURRENT_SOURCE_DIR}/${header})
        elseif(EXISTS ${CMAKE_CURRENT_BINARY_DIR}/${header})
            set(file ${CMAKE_CURRENT_BINARY_DIR}/${header})
        else()
            message(FATAL_ERROR "k8055_include_roots(${target}): no ${header} in "
                                "${CMAKE_CURRENT_SOURCE_DIR} nor generated beside it")
        endif()
        file(CREATE_LINK ${file} ${public_root}/${folder}/${header} SYMBOLIC)
    endforeach()
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${public_root}>)
        return()
    endif()
    # The private root first: the library's own sources find its headers there.
    target_include_directories(${target} PRIVATE ${private_root}
                                         PUBLIC $<BUILD_INTERFACE:${public_root}>)
endfunction()
