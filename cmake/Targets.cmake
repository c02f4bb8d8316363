# Each kind of target takes: <name> SOURCES <file>... [LINKS <library>...]

function(letterpour_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC letterpour_options ${ARG_LINKS})
endfunction()

# A loadable FFGL plug-in. Its sources define the registration, and plugMain is all that it exports.
function(letterpour_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE kit_entry ${ARG_LINKS})
    set_target_properties(${name} PROPERTIES PREFIX "")
    if(APPLE)
        target_link_options(${name} PRIVATE LINKER:-exported_symbol,_plugMain LINKER:-dead_strip)
    else()
        target_link_options(${name} PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map)
    endif()
endfunction()

# A test program. Every case runs in a process of its own. Those labelled "threads" need no GL and also run
# under ThreadSanitizer. Those that draw with GL go without AddressSanitizer's leak check at exit, whose tracer
# now and then crashes in a process that has run the GL driver (about one run in sixty on a busy machine).
function(letterpour_test name)
    cmake_parse_arguments(ARG "THREADS;GL" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE test_support ${ARG_LINKS})
    set(label plain)
    if(ARG_THREADS)
        set(label threads)
        add_dependencies(threaded_tests ${name})
    endif()
    set(properties LABELS ${label} TIMEOUT 600)
    if(ARG_GL)
        list(APPEND properties ENVIRONMENT ASAN_OPTIONS=detect_leaks=0)
    endif()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES ${properties})
endfunction()

function(letterpour_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE bench_support ${ARG_LINKS})
endfunction()

function(letterpour_fuzzer name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE letterpour_options ${ARG_LINKS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
