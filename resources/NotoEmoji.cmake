# The monochrome Noto Emoji Regular (SIL Open Font License). Linux distributions carry only the colour bitmap
# version, which has no outlines, so the font comes from an npm package. Nothing in that package is run.
#
# Sets <font_var> and <license_var> to files under build/downloads, which all presets share.
function(letterpour_fetch_noto_emoji font_var license_var)
    set(version 0.4.7)
    set(package "@expo-google-fonts/noto-emoji@${version}")
    set(font package/400Regular/NotoEmoji_400Regular.ttf)
    set(font_sha256 24aaa2a20c9c06ffe9bf04284bfd1f14376a329d10122f902abe2770817eb504)
    set(license package/LICENSE_FONT)
    set(dir "${PROJECT_SOURCE_DIR}/build/downloads/noto-emoji-${version}")

    set(${font_var} "${dir}/${font}" PARENT_SCOPE)
    set(${license_var} "${dir}/${license}" PARENT_SCOPE)

    file(LOCK "${dir}" DIRECTORY GUARD FUNCTION)
    if(EXISTS "${dir}/${font}" AND EXISTS "${dir}/${license}")
        file(SHA256 "${dir}/${font}" actual)
        if(actual STREQUAL font_sha256)
            return()
        endif()
    endif()

    message(STATUS "Fetching ${package}")
    execute_process(COMMAND npm pack --ignore-scripts --loglevel=error ${package}
        WORKING_DIRECTORY "${dir}"
        RESULT_VARIABLE result OUTPUT_VARIABLE archive ERROR_VARIABLE errors OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "npm could not fetch ${package} (${result}).\n${errors}\n"
            "Without npm or a network, name a font file in LETTERPOUR_EMOJI_FONT.")
    endif()
    file(ARCHIVE_EXTRACT INPUT "${dir}/${archive}" DESTINATION "${dir}" PATTERNS ${font} ${license} TOUCH)
    file(REMOVE "${dir}/${archive}")

    file(SHA256 "${dir}/${font}" actual)
    if(NOT actual STREQUAL font_sha256)
        message(FATAL_ERROR "The font in ${package} has the SHA-256 ${actual}, not ${font_sha256}.")
    endif()
endfunction()
