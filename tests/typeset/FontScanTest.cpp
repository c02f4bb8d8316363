/*
 * Checks how a scan uses its index to avoid opening fonts again. A scan gets a list of paths, a
 * cache folder, a FreeType library and a stop flag, and returns the faces. The tests run it once
 * to write the index, alter the files or the index, and scan again; what comes back shows which
 * files were opened.
 */
#include "typeset/fonts/FontScan.h"

#include "tests/support/Sandbox.h"
#include "tests/typeset/TestFonts.h"
#include "typeset/fonts/FontIndex.h"

namespace text {
namespace {

using support::contentsOf;
using testing::ElementsAre;
namespace fs = std::filesystem;

class FontScan : public testing::Test {
protected:
    std::vector<std::string> scan(FT_Library with, bool stop = false) {
        return support::each(scanFonts(paths, folder.path(), with, stop), &FontEntry::family);
    }
    std::vector<std::string> scan() { return scan(library.get()); }

    /// Makes a font unreadable without changing its time or size, so that opening it shows.
    void spoil(const std::string& name) {
        const fs::path file = folder.path() / name;
        // Writing sets a new time, so the old one is read first and put back last. A scan that
        // trusts the index still reports the family, while one that opens the file finds no font.
        const fs::file_time_type time = fs::last_write_time(file);
        folder.write(name, std::string(fs::file_size(file), 'x'));
        fs::last_write_time(file, time);
    }

    const support::TempDir folder;
    const FtLibrary library = startFreeType();
    const std::string first = folder.write("a.otf", contentsOf(support::kCantarell));
    const std::string second = folder.write("b.ttf", contentsOf(support::kLiberationSans));
    const std::string noFont = folder.write("c.txt", "no font");
    const std::string index = folder.path() / "fontdb-v2.tsv";
    // Unsorted, with one path twice, a file that is no font and one that is missing; the result
    // must still be the two families in order.
    std::vector<std::string> paths = {second, noFont, first, second, folder.path() / "missing.ttf"};
    const std::vector<std::string> both = {"Cantarell", "Liberation Sans"};
};

TEST_F(FontScan, WithACurrentIndexOpensAndWritesNothing) {
    EXPECT_EQ(scan(), both);
    // The text file is recorded too, so that it is not opened again. The missing file and the
    // duplicate add nothing.
    EXPECT_EQ(readFontIndex(index).size(), 3u);
    // Moved back by an hour, so that a rewrite would show however coarse the file system's clock
    // is.
    const fs::file_time_type longAgo = fs::last_write_time(index) - std::chrono::hours(1);
    fs::last_write_time(index, longAgo);
    spoil("a.otf");
    spoil("b.ttf");

    EXPECT_EQ(scan(), both);
    EXPECT_EQ(fs::last_write_time(index), longAgo);
}

TEST_F(FontScan, OpensAFileAgainWhenItsTimeOrSizeChanged) {
    scan();
    spoil("a.otf");
    // Here the time alone differs, and below the size alone. The spoiled font is opened and drops
    // out, and the other is read as its new content.
    fs::last_write_time(first, fs::last_write_time(first) - std::chrono::seconds(2));
    const fs::file_time_type time = fs::last_write_time(second);
    folder.write("b.ttf", contentsOf(support::kDejaVuSans));
    fs::last_write_time(second, time);

    EXPECT_THAT(scan(), ElementsAre("DejaVu Sans"));
    EXPECT_EQ(readFontIndex(index).at(second).faces.at(0).family, "DejaVu Sans");
}

TEST_F(FontScan, ForgetsRemovedFiles) {
    scan();
    fs::remove(first);
    EXPECT_THAT(scan(), ElementsAre("Liberation Sans"));
    EXPECT_FALSE(readFontIndex(index).contains(first));
}

TEST_F(FontScan, RepairsADamagedIndex) {
    scan();
    const std::string sound = contentsOf(index);
    // An empty file, stray bytes with too few fields, and an index that breaks off inside a family
    // name. Each time the scan must restore the same bytes as before.
    for (const std::string& damaged : {std::string(), std::string("\0\xFF\t\t\t\n", 6),
                                       sound.substr(0, sound.find("Liberation Sans") + 3)}) {
        folder.write("fontdb-v2.tsv", damaged);
        EXPECT_EQ(scan(), both);
        EXPECT_EQ(contentsOf(index), sound);
    }
}

TEST_F(FontScan, WithoutFreeTypeRecordsNothingAboutUnopenedFiles) {
    paths = {first};
    scan();
    paths = {first, second};
    // The index knows the first font, but the second cannot be opened without a library. Recording
    // it as a file without faces would make the next scan skip it.
    EXPECT_THAT(scan(nullptr), ElementsAre("Cantarell"));
    EXPECT_EQ(scan(), both);
}

TEST_F(FontScan, AStoppedScanSparesTheIndex) {
    scan();
    const std::string before = contentsOf(index);
    // The flag is set from the start, so nothing is returned, and that empty result must not
    // replace the index.
    EXPECT_THAT(scan(library.get(), true), ElementsAre());
    EXPECT_EQ(contentsOf(index), before);
}

TEST_F(FontScan, NeedsNoCacheFolder) {
    // Without a usable folder nothing can be remembered, but the scan itself still finds both
    // fonts.
    EXPECT_EQ(scanFonts(paths, "", library.get(), false).size(), 2u);
    EXPECT_EQ(scanFonts(paths, folder.path() / "missing", library.get(), false).size(), 2u);
}

} // namespace
} // namespace text
