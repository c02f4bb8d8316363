# FreeType and HarfBuzz from LETTERPOUR_LIBRARY_SOURCES, as static libraries that need nothing else.

function(letterpour_build_library name)
    file(GLOB lists "${LETTERPOUR_LIBRARY_SOURCES}/${name}-*/CMakeLists.txt")
    list(LENGTH lists count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "${LETTERPOUR_LIBRARY_SOURCES} must hold exactly one unpacked ${name}-<version>.")
    endif()
    cmake_path(GET lists PARENT_PATH folder)
    add_subdirectory("${folder}" "${PROJECT_BINARY_DIR}/${name}" EXCLUDE_FROM_ALL SYSTEM)
    set(${name}_folder "${folder}" PARENT_SCOPE)
endfunction()

# CMake 4 refuses a project that asks for the rules of a CMake older than 3.5, as some releases of these do.
set(CMAKE_POLICY_VERSION_MINIMUM 3.5)
set(BUILD_SHARED_LIBS OFF CACHE INTERNAL "")
foreach(extra BROTLI BZIP2 HARFBUZZ PNG ZLIB)
    set(FT_DISABLE_${extra} ON CACHE INTERNAL "")
endforeach()
foreach(extra BUILD_SUBSET BUILD_UTILS HAVE_CORETEXT HAVE_FREETYPE)
    set(HB_${extra} OFF CACHE INTERNAL "")
endforeach()

# HarfBuzz comes first: it would tie itself to a FreeType target that already exists.
letterpour_build_library(harfbuzz)
letterpour_build_library(freetype)
add_library(Deps::HarfBuzz ALIAS harfbuzz)
add_library(Deps::FreeType ALIAS freetype)
# Without this, FreeType on macOS also builds its Carbon font-file functions, which we never call.
target_compile_definitions(freetype PRIVATE DARWIN_NO_CARBON)

set(LETTERPOUR_HARFBUZZ_LICENSE_FILE "${harfbuzz_folder}/COPYING")
set(LETTERPOUR_FREETYPE_LICENSE_FILE "${freetype_folder}/docs/FTL.TXT")
