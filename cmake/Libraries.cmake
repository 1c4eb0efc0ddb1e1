# The system's libraries. tools/packages.txt names their packages.

find_package(PkgConfig REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# Offers the named modules as the target PkgConfig::<name>. Their headers are found from every target, which keeps
# the compiler's options alike throughout.
function(lumo_find name)
    pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
    include_directories(SYSTEM ${${name}_INCLUDE_DIRS})
    add_library(PkgConfig::${name} INTERFACE IMPORTED)
    target_link_libraries(PkgConfig::${name} INTERFACE ${${name}_LINK_LIBRARIES})
endfunction()

# The same, but the libraries named here are linked from their archives, and the rest of what the modules need from
# the shared libraries. Each shared library costs the start of the program its loading and symbol look-ups: these
# together took about 3 ms of the time to the first frame. What other shared libraries need too (zlib, the C++
# library) stays shared, so that the process holds one copy of it.
set(LUMO_ARCHIVED brotlicommon brotlidec freetype icudata icui18n icuuc jpeg pcre2-16 png16 pugixml)
function(lumo_find_archived name)
    pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
    include_directories(SYSTEM ${${name}_INCLUDE_DIRS})
    add_library(PkgConfig::${name} INTERFACE IMPORTED)
    foreach(library IN LISTS ${name}_STATIC_LIBRARIES)
        if(library IN_LIST LUMO_ARCHIVED)
            find_library(LUMO_ARCHIVE_${library} lib${library}.a REQUIRED)
            set(library ${LUMO_ARCHIVE_${library}})
        endif()
        target_link_libraries(PkgConfig::${name} INTERFACE ${library})
    endforeach()
endfunction()

lumo_find(archives zlib libzip)
lumo_find(crypto libcrypto)
lumo_find(curl libcurl)
lumo_find_archived(freetype freetype2)
lumo_find(gles glesv2)
lumo_find_archived(icu icu-uc icu-i18n)
lumo_find_archived(pcre libpcre2-16)
lumo_find_archived(pictures libpng libjpeg)
lumo_find(protobuf protobuf)
lumo_find_archived(pugixml pugixml)
lumo_find(sdl sdl2)
lumo_find(sound openal sndfile)

# LuaJIT's archive is linked, so that calls into its API are direct. Through a shared library's table each costs an
# indirect jump, and the binding makes several for every call that a script makes.
pkg_check_modules(luajit REQUIRED QUIET luajit)
include_directories(SYSTEM ${luajit_INCLUDE_DIRS})
find_library(LUAJIT_ARCHIVE libluajit-5.1.a REQUIRED)
# Its code starts on a cache line, wherever the program's own code before it ends: the interpreter's speed moves by a
# fifth with where its handlers fall in the lines, and so would every measure of calls from scripts.
# The copy is replaced only when it changes, so that a new configuration relinks nothing.
if(NOT CMAKE_OBJCOPY)
    message(FATAL_ERROR "objcopy is needed to align LuaJIT's code")
endif()
set(LUAJIT_ALIGNED ${CMAKE_BINARY_DIR}/libluajit-5.1-aligned.a)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LUAJIT_ARCHIVE})
execute_process(COMMAND ${CMAKE_OBJCOPY} --set-section-alignment .text=64 ${LUAJIT_ARCHIVE} ${LUAJIT_ALIGNED}.new
                COMMAND_ERROR_IS_FATAL ANY)
file(COPY_FILE ${LUAJIT_ALIGNED}.new ${LUAJIT_ALIGNED} ONLY_IF_DIFFERENT)
file(REMOVE ${LUAJIT_ALIGNED}.new)
add_library(PkgConfig::luajit INTERFACE IMPORTED)
target_link_libraries(PkgConfig::luajit INTERFACE ${LUAJIT_ALIGNED} m dl)

# The pkg-config files of these modules ask for another Lua, so their archives are linked directly.
add_library(lua_modules INTERFACE)
foreach(module lpeg cjson socket)
    find_library(LUA_${module} liblua5.1-${module}.a REQUIRED)
    target_link_libraries(lua_modules INTERFACE ${LUA_${module}})
endforeach()
# LPeg's "re" module is a script of its package; it is built in, as "platform/script/re.lua.inc".
find_file(LPEG_RE re.lua PATHS /usr/share/lua/5.1 REQUIRED NO_DEFAULT_PATH)
file(READ ${LPEG_RE} content)
file(CONFIGURE OUTPUT embedded/platform/script/re.lua.inc CONTENT "R\"embedded(@content@)embedded\"\n" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LPEG_RE})
