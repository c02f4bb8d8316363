set(CMAKE_CXX_STANDARD 20)
set(CMAKE_OBJCXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Every library ends up inside the one loadable module, which shows the host nothing but its entry point.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_OBJCXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

add_library(letterpour_options INTERFACE)
target_include_directories(letterpour_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_options(letterpour_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wfloat-conversion -Wnon-virtual-dtor
    $<$<BOOL:${LETTERPOUR_WERROR}>:-Werror>
    # Nothing reads errno after a maths call, and without it sqrt is one instruction.
    -fno-math-errno)
