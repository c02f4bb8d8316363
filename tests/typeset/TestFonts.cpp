/*
 * Gives the test program its own set of fonts, and helpers that load faces, make plain parameters
 * and read a layout back as ASCII. InstalledFonts fills a temporary folder and points fontconfig
 * to it through the environment, before the first test runs. Code that makes fontconfig read its
 * configuration earlier, such as a static initialiser, would not see these fonts.
 */
#include "tests/typeset/TestFonts.h"

#include "tests/support/Sandbox.h"
#include "typeset/fonts/FontDatabase.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace support {
namespace {

// Both characters are one black pixel. Their codes, 28450 and 40960, are kIdeograph and
// kOnlyAsBitmap in decimal and must change with them.
constexpr const char* kDots = R"(STARTFONT 2.1
FONT -test-Dots-medium-r-normal--1-10-75-75-c-10-ISO10646-1
SIZE 1 75 75
FONTBOUNDINGBOX 1 1 0 0
STARTPROPERTIES 6
FAMILY_NAME "Dots"
PIXEL_SIZE 1
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
FONT_ASCENT 1
FONT_DESCENT 0
ENDPROPERTIES
CHARS 2
STARTCHAR han
ENCODING 28450
SWIDTH 1000 0
DWIDTH 1 0
BBX 1 1 0 0
BITMAP
80
ENDCHAR
STARTCHAR yi
ENCODING 40960
SWIDTH 1000 0
DWIDTH 1 0
BBX 1 1 0 0
BITMAP
80
ENDCHAR
ENDFONT
)";

const TempDir& systemFolder() {
    static const TempDir folder;
    return folder;
}

class InstalledFonts : public testing::Environment {
    void SetUp() override {
        const std::filesystem::path fonts = systemFolder().path() / "fonts";
        std::filesystem::create_directory(fonts);
        for (const std::filesystem::path file : {kLiberationSans, kDejaVuSans, kMicroHei})
            std::filesystem::create_symlink(file, fonts / file.filename());
        systemFolder().write("fonts/dots.bdf", kDots);
        const std::string configuration = "<fontconfig><dir>" + fonts.string() + "</dir><cachedir>" +
                                          systemFolder().path().string() + "/cache</cachedir></fontconfig>";
        setenv("FONTCONFIG_FILE", systemFolder().write("fonts.conf", configuration).c_str(), 1);
    }
};

// Initialising this constant registers the environment before the tests start. GoogleTest owns the
// object and deletes it.
const testing::Environment* const kInstalledFonts = testing::AddGlobalTestEnvironment(new InstalledFonts);

} // namespace

std::string bitmapFont() {
    return systemFolder().path() / "fonts/dots.bdf";
}

const text::FontFace& faceOf(const std::string& path) {
    static std::map<std::string, std::shared_ptr<text::FontFace>> faces;
    // A new path gets a null entry, which the assignment below fills through the reference. A file
    // without a face makes at(0) throw.
    std::shared_ptr<text::FontFace>& face = faces[path];
    if (!face)
        face = text::FontFace::get(text::FontDatabase::scanFile(path).at(0));
    return *face;
}

text::LayoutParams plainParams(std::string content) {
    text::LayoutParams params;
    params.text = std::move(content);
    params.size = kMonoSize;
    params.lineSpacing = 100;
    params.align = text::Align::Left;
    params.anchorX = text::AnchorX::Left;
    params.anchorY = text::AnchorY::FirstBaseline;
    return params;
}

std::vector<std::string> linesOf(const text::LayoutResult& layout, const text::FontFace& face) {
    // Turns glyph numbers back into characters. A glyph that no single printable ASCII character
    // maps to, such as a ligature, shows as a question mark.
    std::map<std::uint32_t, char> characters;
    for (char c = '!'; c <= '~'; ++c)
        characters[face.nominalGlyph(c)] = c;
    std::vector<std::string> lines;
    for (const text::LineBox& line : layout.lines) {
        std::string& shown = lines.emplace_back();
        for (const text::LaidGlyph& glyph : std::span(layout.glyphs).subspan(line.first, line.count))
            shown += characters.contains(glyph.glyph) ? characters[glyph.glyph] : '?';
    }
    return lines;
}

} // namespace support
