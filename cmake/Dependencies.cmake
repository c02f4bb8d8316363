find_package(Threads REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL GLX)

add_library(Deps::FreeType ALIAS PkgConfig::FREETYPE)
add_library(Deps::HarfBuzz ALIAS PkgConfig::HARFBUZZ)

# What the operating system's font services need.
add_library(deps_system_fonts INTERFACE)
target_link_libraries(deps_system_fonts INTERFACE PkgConfig::FONTCONFIG)
add_library(Deps::SystemFonts ALIAS deps_system_fonts)

# OpenGL and the window-system calls that name the current context.
add_library(deps_gl INTERFACE)
target_link_libraries(deps_gl INTERFACE OpenGL::OpenGL OpenGL::EGL OpenGL::GLX)
add_library(Deps::GL ALIAS deps_gl)
