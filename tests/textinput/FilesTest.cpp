/*
 * Checks file access on real files in temporary folders: times and version stamps, reads with a
 * size limit, text clean-up and the built-in font. Much of it is about paths that are not regular
 * files, where an ordinary open or read could wait or go on for ever. Where the tests look at the
 * caller's variables after a failed fileInfo or readFileBytes, these are unchanged.
 */
#include "textinput/Files.h"

#include "tests/support/Sandbox.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <fcntl.h>
#include <future>
#include <sys/stat.h>

namespace text {
namespace {

TEST(Files, TimesAreUnixTimes) {
    const support::TempDir folder;
    const std::string path = folder.write("grüße.txt", "12345");
    // UTIME_OMIT leaves the access time alone, and just the modification time is set.
    const timespec times[] = {{0, UTIME_OMIT}, {1700000000, 987654321}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    std::int64_t modified = 0, size = 0;
    ASSERT_TRUE(fileInfo(path, modified, size));
    EXPECT_EQ(modified, 1700000000);
    EXPECT_EQ(size, 5);
    // The stamp is the time in milliseconds, cut and not rounded, plus 31 times the size, so a
    // change of size alone also moves it.
    EXPECT_EQ(fileStamp(path), 1700000000987 + 31 * 5);
    // The byte FF cannot occur in UTF-8, yet a path that holds it must come back unchanged.
    EXPECT_EQ(utf8FromPath(pathFromUtf8(path + "\xFF")), path + "\xFF");
}

TEST(Files, AVersionIsLookedBehindUntilTheFileClockHasMovedOn) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    // Stamped on a clock of two-second ticks, as FAT's, at 12 s: a write until 14 s may keep the version.
    const FileVersion version{.size = 5, .modified = 12 * kSecond, .changed = 12 * kSecond};
    // The two seconds exclude their end: one nanosecond before 14 s the version is still young, at
    // 14 s it no longer is.
    for (const auto& [now, young] : {std::pair{12 * kSecond, true},
                                     {13 * kSecond, true},
                                     {14 * kSecond - 1, true},
                                     {14 * kSecond, false},
                                     {3600 * kSecond, false},
                                     // A server whose clock runs ahead.
                                     {kSecond, true}})
        EXPECT_EQ(mayChangeUnseen(version, now), young) << now;
    FileVersion setBack = version;
    setBack.modified = 0;
    EXPECT_TRUE(mayChangeUnseen(setBack, 13 * kSecond)) << "by the change time, which no program sets";
}

// Opening a pipe to read normally waits for a writer, and /dev/zero has no end, which the limit of
// UINT64_MAX would not stop. Either would hang the test instead of failing it.
TEST(Files, WhatIsNoRegularFileFailsWithoutWaiting) {
    const support::TempDir folder;
    const std::string pipe = folder.path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path :
         {folder.path().string(), pipe, pipe + "-missing", std::string("/dev/zero"), std::string()}) {
        std::int64_t modified = 7, size = 7;
        std::vector<unsigned char> bytes;
        EXPECT_FALSE(fileInfo(path, modified, size)) << path;
        EXPECT_EQ(modified + size, 14);
        EXPECT_EQ(fileStamp(path), -1);
        EXPECT_EQ(fileVersion(path), std::nullopt);
        EXPECT_FALSE(readFileBytes(path, bytes, UINT64_MAX));
        EXPECT_EQ(readTextFile(path), "");
    }
}

/// Whatever takes the path's place between a look at it and the opening is read only if it is a regular file.
TEST(Files, APipeSwappedInIsNeverWaitedFor) {
    const support::TempDir folder;
    const std::string path = folder.path() / "swapped.txt";
    support::PathSwapper swapper(folder, path, "text");
    // The reads run on a thread of their own, so that one that gets stuck can be noticed by the
    // time limit below.
    auto reads = std::async(std::launch::async, [&] {
        std::vector<unsigned char> bytes;
        while (swapper.swaps() < 3000) {
            // Empty text is right whenever a pipe has the path at that moment.
            const std::string text = readTextFile(path);
            EXPECT_TRUE(text.empty() || text == "text") << text;
            if (readFileBytes(path, bytes, 100)) {
                EXPECT_EQ(bytes.size(), 4u);
            }
            EXPECT_EQ(openFailure(path), "");
        }
    });
    // Far longer than the reads take, so that only a read that waits for a writer runs out of it.
    const bool finished = reads.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    // stop must come before get: it frees a reader stuck on a pipe, for which get would otherwise
    // wait.
    EXPECT_EQ(swapper.stop(), 0);
    reads.get();
    EXPECT_TRUE(finished);
}

TEST(Files, ReadsFromOneByteUpToTheLimit) {
    const support::TempDir folder;
    // The length is given because the bytes include a zero, at which a plain literal would end.
    const std::string path = folder.write("bytes", std::string_view("\r\n\0\xFF", 4));
    std::vector<unsigned char> bytes;
    // The limit is inclusive: four bytes fail at 3 and pass at 4. An empty file fails under any
    // limit.
    EXPECT_FALSE(readFileBytes(path, bytes, 3));
    EXPECT_FALSE(readFileBytes(folder.write("empty", ""), bytes, 4));
    ASSERT_TRUE(readFileBytes(path, bytes, 4));
    EXPECT_EQ(bytes, (std::vector<unsigned char>{'\r', '\n', 0, 0xFF}));
}

TEST(Files, TextLosesItsMarkAndFinalLineBreaksOnly) {
    const support::TempDir folder;
    // Line breaks of every kind go from the end, but the blank before them, the first line break
    // and the invalid byte E9 stay.
    EXPECT_EQ(readTextFile(folder.write("a", "\xEF\xBB\xBF\none\r\n\xE9 \r\n\n\r")), "\none\r\n\xE9 ");
    EXPECT_EQ(readTextFile(folder.write("b", "\xEF\xBB\xBF\r\n\n")), "");
    EXPECT_EQ(readTextFile(folder.write("c", "")), "");
}

TEST(Files, TheBuiltInFontHasEmojiOutlines) {
    std::vector<unsigned char> bytes;
    // The limit of 1 does not hold for the built-in font.
    ASSERT_TRUE(readFileBytes("embedded:NotoEmoji", bytes, 1));
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    // FreeType reads the font from this memory without copying it, so bytes must outlive the face.
    ASSERT_EQ(FT_New_Memory_Face(library, bytes.data(), std::ssize(bytes), 0, &face), 0);
    const FT_UInt grin = FT_Get_Char_Index(face, U'😀');
    EXPECT_NE(grin, 0u);
    EXPECT_EQ(FT_Load_Glyph(face, grin, FT_LOAD_NO_SCALE), 0);
    EXPECT_GT(face->glyph->outline.n_contours, 1);
    // This also frees the face.
    FT_Done_FreeType(library);
}

TEST(Files, OtherBuiltInNamesNeverReachTheFileSystem) {
    const support::TempDir folder;
    const std::filesystem::path previous = std::filesystem::current_path();
    // The names are relative, so with this folder as the current one a lookup on disk would find
    // the files written below.
    std::filesystem::current_path(folder.path());
    std::vector<unsigned char> bytes = {1};
    for (const char* name : {"embedded:", "embedded:NotoEmoji2"}) {
        folder.write(name, "file");
        std::size_t size = 9;
        EXPECT_EQ(embeddedFont(name, size), nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_FALSE(readFileBytes(name, bytes, 100));
        EXPECT_EQ(bytes.size(), 1u);
    }
    folder.write("embedded", "file");
    EXPECT_TRUE(readFileBytes("embedded", bytes, 100));
    // Later tests must not be left in a folder that is about to be removed.
    std::filesystem::current_path(previous);
}

} // namespace
} // namespace text
