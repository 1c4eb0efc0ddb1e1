# How layers and programs are made from their folders.

set(LUMO_STANDARD_HEADERS <algorithm> <array> <atomic> <chrono> <cmath> <coroutine> <filesystem> <functional> <map>
    <memory> <mutex> <optional> <span> <string> <unordered_map> <unordered_set> <vector> <fmt/format.h>)
file(CONFIGURE OUTPUT pch.cpp CONTENT "")
add_library(lumo_pch OBJECT ${PROJECT_BINARY_DIR}/pch.cpp)
target_precompile_headers(lumo_pch PRIVATE ${LUMO_STANDARD_HEADERS})
target_link_libraries(lumo_pch PRIVATE fmt::fmt)

# Declares the library lumo_<name>: the sources below FOLDER, without main.cpp and without the folders of other layers.
macro(lumo_layer name)
    cmake_parse_arguments(${name} "" "FOLDER" "USES;LINKS" ${ARGN})
    list(APPEND LUMO_LAYERS ${name})
    set(${name}_REACHES ${name})
    foreach(used ${${name}_USES})
        list(APPEND ${name}_REACHES ${${used}_REACHES})
    endforeach()
    list(REMOVE_DUPLICATES ${name}_REACHES)
endmacro()

function(lumo_define_layers)
    set(table "")
    foreach(name ${LUMO_LAYERS})
        set(folder ${${name}_FOLDER})
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${folder}/*.cpp)
        list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
        foreach(other ${LUMO_LAYERS})
            if(${other}_FOLDER MATCHES "^${folder}/")
                list(FILTER sources EXCLUDE REGEX "^${${other}_FOLDER}/")
            endif()
        endforeach()

        add_library(lumo_${name} STATIC ${sources} ${PROJECT_BINARY_DIR}/pch.cpp)
        list(TRANSFORM ${name}_USES PREPEND lumo_ OUTPUT_VARIABLE used)
        target_link_libraries(lumo_${name} PUBLIC ${used} ${${name}_LINKS})
        target_precompile_headers(lumo_${name} REUSE_FROM lumo_pch)

        list(JOIN ${name}_REACHES " " reaches)
        string(APPEND table "${folder} ${reaches}\n")
    endforeach()
    file(CONFIGURE OUTPUT layers.txt CONTENT "${table}")
endfunction()

# A script or shader "x/y.lua" beside the sources can be included as the string literal "x/y.lua.inc".
function(lumo_embed_texts)
    file(GLOB_RECURSE texts CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${ARGN})
    foreach(text ${texts})
        file(READ ${text} content)
        file(CONFIGURE OUTPUT embedded/${text}.inc CONTENT "R\"embedded(@content@)embedded\"\n" @ONLY)
    endforeach()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${texts})
endfunction()
include_directories(${PROJECT_BINARY_DIR}/embedded)
lumo_embed_texts(platform/*.lua platform/*.shader ui/*.shader world/*.shader second/*.shader player/*.lua)

# A program holds its layers whole: classes and frame steps register themselves, and nothing else refers to many.
# It always holds the assembly, where the parts of the shell that know every layer are defined.
function(lumo_program program)
    cmake_parse_arguments(arg "" "" "SOURCES;USES;LINKS" ${ARGN})
    add_executable(${program} ${arg_SOURCES})
    foreach(used assembly ${arg_USES})
        list(APPEND layers ${${used}_REACHES})
    endforeach()
    list(REMOVE_DUPLICATES layers)
    list(TRANSFORM layers PREPEND lumo_)
    target_link_libraries(${program} PRIVATE ${layers} ${arg_LINKS})
    list(JOIN layers "," joined)
    set_property(TARGET ${program} PROPERTY LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${joined}")
endfunction()
