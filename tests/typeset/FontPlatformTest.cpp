/*
 * Checks what the platform layer gets from fontconfig and from the environment: font files, a
 * fallback choice for a character, and the cache folder. The last test changes variables of the
 * whole process, so it depends on the order of its steps.
 */
#include "typeset/fonts/FontPlatform.h"

#include "tests/typeset/TestFonts.h"
#include "textinput/Utf8.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>

namespace text {
namespace {

std::string choiceFor(std::uint32_t codePoint, const std::string& baseFamily) {
    FontEntry base;
    base.path = base.family = baseFamily;
    std::string character;
    appendUtf8(character, codePoint);
    // "none" stands for no offer at all.
    return platformFallbackChoice(base, character).value_or(SystemFont{"", "none"}).postScriptName;
}

TEST(FontPlatform, OffersTheOutlineFontMostLikeTheBase) {
    // The bitmap font has to be among the files, or its refusal further down would prove nothing.
    ASSERT_THAT(platformFontFiles(false), testing::Contains(support::bitmapFont()));
    EXPECT_EQ(choiceFor('a', "DejaVu Sans"), "DejaVuSans");
    EXPECT_EQ(choiceFor('a', "Liberation Sans"), "LiberationSans");
    EXPECT_EQ(choiceFor(support::kIdeograph, "Dots"), "WenQuanYiMicroHei");
    EXPECT_EQ(choiceFor(support::kOnlyAsBitmap, "Dots"), "none");
    EXPECT_EQ(choiceFor(support::kUnassigned, "DejaVu Sans"), "none");
}

TEST(FontPlatform, KeepsApartFromTheHostsFontconfig) {
    FcConfig* hosts = FcConfigCreate();
    ASSERT_TRUE(FcConfigSetCurrent(hosts));
    EXPECT_THAT(platformFontFiles(false), testing::Not(testing::IsEmpty()));
    EXPECT_EQ(choiceFor('a', "DejaVu Sans"), "DejaVuSans");
    // The host's configuration is empty, yet fonts were found, and it must still be the current
    // one afterwards.
    EXPECT_EQ(FcConfigGetCurrent(), hosts);
    FcConfigDestroy(hosts);
}

TEST(FontPlatform, MakesItsFolderAmongTheUsersCaches) {
    // Copied into a string, because the setenv calls below may invalidate what getenv returned.
    const std::string sandbox = std::getenv("XDG_CACHE_HOME");
    EXPECT_EQ(platformCacheDirectory(), sandbox + "/MorvettaText");

    setenv("HOME", sandbox.c_str(), 1);
    // An empty variable counts as unset, so the folder goes under HOME; with neither there is no
    // folder.
    setenv("XDG_CACHE_HOME", "", 1);
    EXPECT_EQ(platformCacheDirectory(), sandbox + "/.cache/MorvettaText");
    EXPECT_TRUE(std::filesystem::is_directory(sandbox + "/.cache/MorvettaText"));

    unsetenv("HOME");
    EXPECT_EQ(platformCacheDirectory(), "");
    setenv("XDG_CACHE_HOME", sandbox.c_str(), 1);
}

} // namespace
} // namespace text
