# Makes a module a macOS bundle that carries the licences of what is inside it.
function(letterpour_bundle name)
    set_target_properties(${name} PROPERTIES
        BUNDLE ON
        BUNDLE_EXTENSION bundle
        MACOSX_BUNDLE_INFO_PLIST ${PROJECT_SOURCE_DIR}/cmake/Info.plist.in)

    set(resources "$<TARGET_BUNDLE_CONTENT_DIR:${name}>/Resources")
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${resources}
        COMMAND ${CMAKE_COMMAND} -E copy ${LETTERPOUR_FREETYPE_LICENSE_FILE} ${resources}/FreeType-LICENSE.txt
        COMMAND ${CMAKE_COMMAND} -E copy ${LETTERPOUR_HARFBUZZ_LICENSE_FILE} ${resources}/HarfBuzz-LICENSE.txt
        VERBATIM)
    if(LETTERPOUR_EMOJI_LICENSE_FILE)
        add_custom_command(TARGET ${name} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E copy ${LETTERPOUR_EMOJI_LICENSE_FILE} ${resources}
            VERBATIM)
    endif()
    # Apple silicon loads nothing unsigned. This signature serves on the machine that made it.
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND codesign --force --sign - $<TARGET_BUNDLE_DIR:${name}>
        VERBATIM)
endfunction()
