/*
 * Checks the text form of the font index, which maps a path to its time, size and faces.
 * Formatting and parsing must mirror each other, damaged lines must not pass for current ones, and
 * a failed write must leave the old file in place.
 */
#include "typeset/fonts/FontIndex.h"

#include "tests/support/FullDisk.h"
#include "tests/support/Sandbox.h"
#include "tests/typeset/TestFonts.h"

namespace text {
namespace {

// The size exceeds 32 bits, the time may be negative, and a file without faces is still recorded.
const FontIndex kIndex = {
    {"/a.ttc",
     {1700000000,
      5000000000,
      {{"/a.ttc", 0, 0, "A b", "Regular", "Ab-Regular", 400, false},
       {"/a.ttc", 1, 3, "A b", "Thin", "", 100, true}}}},
    {"/b.txt", {-5, 12, {}}},
};
const std::string kBytes = "/a.ttc\t1700000000\t5000000000\t0\t0\tA b\tRegular\tAb-Regular\t400\t0\n"
                           "/a.ttc\t1700000000\t5000000000\t1\t3\tA b\tThin\t\t100\t1\n"
                           "/b.txt\t-5\t12\n";

TEST(FontIndex, HasAFixedFormat) {
    EXPECT_EQ(formatFontIndex(kIndex), kBytes);
    EXPECT_EQ(parseFontIndex(kBytes), kIndex);
}

TEST(FontIndex, ReadsLeniently) {
    // Of the two lines for /b the later wins, and the line with two fields is dropped. Numbers are
    // read as far as they go: " +7s" gives 7, while "x", "bold" and an empty field give 0. Fields
    // past the tenth are ignored.
    const FontIndex expected = {{"/a", {7, 0, {{"/a", 2, 0, "F", "S", "P", 0, false}}}}, {"/b", {3, 4, {}}}};
    EXPECT_EQ(parseFontIndex("\nshort\t1\n/b\t1\t2\n/b\t3\t4\t\n/a\t +7s\tx\t2\t\tF\tS\tP\tbold\ttrue\tmore"),
              expected);
}

TEST(FontIndex, ALineCutShortNeverPassesForTheFile) {
    const std::size_t secondLine = kBytes.find('\n') + 1;
    const std::size_t sizeField = kBytes.find("5000000000", secondLine);
    // Cuts from the first digit of the size up to the last byte before the line's end. A wrong
    // size makes the file look changed, whereas a right one would hide the lost face.
    for (std::size_t cut = sizeField + 1; cut < kBytes.find('\n', secondLine); ++cut)
        EXPECT_NE(parseFontIndex(kBytes.substr(0, cut)).at("/a.ttc").size, 5000000000) << cut;
    EXPECT_NE(parseFontIndex("/a.ttc\t1\t2\t0\t0\tA\n" + kBytes).at("/a.ttc").size, 5000000000);
}

TEST(FontIndex, APathCannotForgeTheLineOfAnother) {
    // A line break or tab in a path would read back as another file's line, so such paths are left
    // out.
    EXPECT_EQ(formatFontIndex({{"/x\n/a.ttc", {1, 2, {}}}, {"/a.ttc\t1\t2", {1, 2, {}}}}), "");
}

TEST(FontIndex, AFailedWriteKeepsTheOldFile) {
    const support::TempDir folder;
    const std::string path = folder.write("index", "old");
    {
        const support::FullDisk full;
        writeFontIndex(path, kIndex);
    }
    EXPECT_EQ(support::contentsOf(path), "old");

    writeFontIndex(path, kIndex);
    EXPECT_EQ(readFontIndex(path), kIndex);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

} // namespace
} // namespace text
