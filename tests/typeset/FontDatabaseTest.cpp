/*
 * Exercises the font catalogue at two levels: a database that fills in through a background scan,
 * and the static per-file scan that turns one path into entries. The database tests set a file
 * list or take the system's, then ask for families and names before, during and after the scan.
 * The file tests hand real, patched and useless files to scanFile and pass some of the results on
 * to FontFace::get. The index in the platform's cache directory is state that the database tests
 * share.
 */
#include "typeset/fonts/FontDatabase.h"

#include "tests/support/Sandbox.h"
#include "tests/typeset/TestFonts.h"
#include "textinput/Files.h"
#include "typeset/fonts/FontPlatform.h"

#include <future>
#include <sys/stat.h>

namespace text {
namespace {

using support::each;
using testing::ElementsAre;

// Milliseconds, so one minute: a ceiling on the waits, not a time that a scan is expected to take.
constexpr int kPatienceMs = 60'000;

TEST(FontDatabase, IsEmptyUntilReadyAndThenComplete) {
    FontDatabase database;
    database.setFileListOverride({support::kLiberationSans, support::kDejaVuSansBold, support::kCantarell});
    // Starts out true, so that the check below shows that a miss writes false instead of leaving
    // the flag alone.
    bool matched = true;
    EXPECT_FALSE(database.ready());
    EXPECT_EQ(database.resolve("Cantarell", &matched), std::nullopt);
    EXPECT_FALSE(matched);

    // Spins until the list is no longer empty and returns that very first answer, which must
    // already be the full one: a partly filled list would fail the comparison below. Two threads
    // run it, so ensureScanning is called twice and resolve competes with the scan.
    const auto firstAnswer = [&database] {
        database.ensureScanning();
        while (database.families().empty() && !database.ready())
            database.resolve("dejavu");
        return database.families();
    };
    std::future<std::vector<std::string>> readers[] = {std::async(std::launch::async, firstAnswer),
                                                       std::async(std::launch::async, firstAnswer)};
    for (auto& reader : readers)
        EXPECT_THAT(reader.get(), ElementsAre("Cantarell", "DejaVu Sans", "Liberation Sans"));

    // Part of a name in another case is enough for a match. A name that matches nothing still
    // yields a face once the catalogue is filled, and the flag alone tells the two apart.
    EXPECT_EQ(database.resolve("canta", &matched).value().path, support::kCantarell);
    EXPECT_TRUE(matched);
    EXPECT_EQ(database.resolve("Courier", &matched).value().displayName(), "DejaVu Sans / Bold");
    EXPECT_FALSE(matched);
}

TEST(FontDatabase, CataloguesTheSystemsOutlineFonts) {
    FontDatabase database;
    ASSERT_TRUE(database.waitUntilReady(kPatienceMs));
    EXPECT_THAT(database.families(), ElementsAre("DejaVu Sans", "Liberation Sans", "WenQuanYi Micro Hei",
                                                 "WenQuanYi Micro Hei Mono"));
    EXPECT_TRUE(std::filesystem::exists(platformCacheDirectory() + "/fontdb-v2.tsv"));
}

TEST(FontDatabase, AbandonsItsScanWhenDestroyed) {
    // Opening them all takes seconds, and only a scan that gets to the end writes the index.
    const support::TempDir folder;
    std::vector<std::string> paths;
    for (int i = 0; i < 5000; ++i) {
        paths.push_back(folder.path() / std::to_string(i));
        std::filesystem::create_symlink(support::kInterVariable, paths.back());
    }
    const std::string index = platformCacheDirectory() + "/fontdb-v2.tsv";
    // An earlier scan may have left an index, which would make the last check fail for no reason.
    std::filesystem::remove(index);
    // With 0 the database goes away right after the request, with 5 it goes while files are being
    // opened. The wait is expected to time out, so its result is ignored.
    for (const int headStartMs : {0, 5}) {
        FontDatabase database;
        database.setFileListOverride(paths);
        database.waitUntilReady(headStartMs);
    }
    EXPECT_FALSE(std::filesystem::exists(index));
}

TEST(FontFile, DescribesPlainFacesAndCollections) {
    EXPECT_THAT(FontDatabase::scanFile(support::kDejaVuSansBold),
                ElementsAre(FontEntry{support::kDejaVuSansBold, 0, 0, "DejaVu Sans", "Bold",
                                      "DejaVuSans-Bold", 700}));
    EXPECT_THAT(each(FontDatabase::scanFile(support::kMicroHei), &FontEntry::faceIndex), ElementsAre(0, 1));
    EXPECT_EQ(FontDatabase::scanFile(std::string(kEmojiFontPath)).size(), 1u);
}

TEST(FontFile, ListsAVariableFaceAsItsNamedInstances) {
    const std::vector<FontEntry> faces = FontDatabase::scanFile(support::kInterVariableItalic);
    // Named instances count from 1, and 0 marks a plain face as in the test above; here instance n
    // has weight n * 100.
    EXPECT_THAT(each(faces, &FontEntry::instance), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_THAT(each(faces, &FontEntry::weight), ElementsAre(100, 200, 300, 400, 500, 600, 700, 800, 900));
    EXPECT_THAT(each(faces, &FontEntry::italic), testing::Each(true));
}

TEST(FontFile, TakesTheWeightClassWhenItIsValidAndCleansNames) {
    const auto patched = [](int weightClass) {
        std::string bytes = support::contentsOf(support::kDejaVuSansBold);
        // A record in the font's table directory holds a tag, a checksum, an offset and a length
        // of four bytes each, so the table's offset is at record + 8, high byte first. The weight
        // class is the 16-bit number at byte 4 of that table: 650 is stored as 0x02 0x8A.
        const std::size_t record = bytes.find("OS/2");
        std::size_t table = 0;
        for (const char byte : bytes.substr(record + 8, 4))
            table = table << 8 | static_cast<unsigned char>(byte);
        bytes[table + 4] = static_cast<char>(weightClass >> 8);
        bytes[table + 5] = static_cast<char>(weightClass);
        // This is "u S" in big-endian UTF-16, as inside "DejaVu Sans". The length is given because
        // the text begins with a zero byte. Overwriting byte 3 turns the space into a tab, after
        // which the search no longer matches there and moves on.
        const std::string_view wideName("\0u\0 \0S", 6);
        for (std::size_t at = 0; (at = bytes.find(wideName, at)) != std::string::npos;)
            bytes[at + 3] = '\t';
        const support::TempDir folder;
        return FontDatabase::scanFile(folder.write("font.ttf", bytes)).at(0);
    };
    // A class from 1 to 1000 is taken as it is, without rounding to hundreds; 0 and 1001 lie just
    // outside and leave this bold face at 700.
    EXPECT_EQ(patched(650).weight, 650);
    EXPECT_EQ(patched(1001).weight, 700);
    EXPECT_EQ(patched(0).weight, 700);
    // Tabs separate the fields of the font index, so one inside a name would shift those after it.
    EXPECT_EQ(patched(0).family.find('\t'), std::string::npos);
}

/// A font file that a pipe takes the place of, now and then, is read whole or not at all, and never waited
/// on.
TEST(FontFile, APipeSwappedInIsNeverWaitedFor) {
    const support::TempDir folder;
    const std::string path = folder.path() / "swapped.ttf";
    support::PathSwapper swapper(folder, path, support::contentsOf(support::kDejaVuSans));
    auto scans = std::async(std::launch::async, [&] {
        while (swapper.swaps() < 1000) {
            const std::vector<FontEntry> faces = FontDatabase::scanFile(path);
            EXPECT_THAT(each(faces, &FontEntry::family),
                        testing::AnyOf(ElementsAre(), ElementsAre("DejaVu Sans")));
            // The path may have become a pipe again since the scan, so null is a fair result; what
            // counts is that the call returns.
            if (!faces.empty())
                FontFace::get(faces[0]);
        }
    });
    // Far longer than the scans take, so that only one that waits for a writer runs out of it.
    const bool finished = scans.wait_for(std::chrono::milliseconds(kPatienceMs)) == std::future_status::ready;
    // The swapper has to run until the wait is over, because the scanning loop ends on its swap
    // count.
    EXPECT_EQ(swapper.stop(), 0);
    scans.get();
    EXPECT_TRUE(finished);
}

TEST(FontFile, WhatIsNoOutlineFontHasNoFaces) {
    const support::TempDir folder;
    const std::string pipe = folder.path() / "pipe.ttf";
    // Opening a pipe that has no writer blocks by default, so a plain open for reading would hang
    // here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string paths[] = {
        folder.write("empty.ttf", ""),
        folder.write("text.ttf", "no font"),
        folder.write("cut.ttf", support::contentsOf(support::kDejaVuSans).substr(0, 400)),
        folder.path(),
        folder.path() / "missing.ttf",
        pipe,
        support::bitmapFont(),
        "embedded:Other"};
    for (const std::string& path : paths) {
        EXPECT_THAT(FontDatabase::scanFile(path), ElementsAre()) << path;
        // The entry is made by hand, so that loading has to refuse the path by itself and not
        // because a scan found no faces.
        FontEntry entry;
        entry.path = path;
        EXPECT_EQ(FontFace::get(entry), nullptr) << path;
    }
}

} // namespace
} // namespace text
