/*
 * Checks how a text file on disk is followed by polling: when a change is noticed, what is shown
 * of it, and what is logged when it cannot be shown. Each test builds a TextFile on a path,
 * changes what lies at that path, polls until the disk has been looked at, and compares the text.
 * takeLog hands over only what was logged since its last call, so its place among the steps
 * matters.
 */
#include "plugin/sources/TextFile.h"
#include "tests/plugin/Panel.h"
#include "tests/support/Sandbox.h"

#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

namespace text {
namespace {

namespace fs = std::filesystem;
using TextFileTest = Panel;

// Several frames go by because the disk is not looked at on each poll. While nothing can be read
// the text is empty, not null.
std::string afterAPoll(TextFile& file) {
    for (int frame = 0; frame < 21; ++frame)
        file.pollTextFile();
    return *file.text();
}

TEST_F(TextFileTest, AFileThatVanishesIsLoggedOnce) {
    const support::TempDir folder;
    const std::string path = folder.path() / "names.CSV";
    TextFile file(path);
    // A file that is absent from the start is not logged; the one message expected below comes
    // from the later removal.
    afterAPoll(file);
    EXPECT_FALSE(file.isTable());
    folder.write("names.CSV", "a,b");
    EXPECT_EQ(afterAPoll(file), "a,b");
    EXPECT_TRUE(file.isTable());
    fs::remove(path);
    EXPECT_EQ(afterAPoll(file) + afterAPoll(file), "");
    EXPECT_THAT(takeLog(),
                testing::ElementsAre("Text: cannot read text file " + path + ": No such file or directory"));
}

TEST_F(TextFileTest, AFileIsReadOnceThatIsAllowed) {
    const support::TempDir folder;
    const std::string path = folder.write("lyrics.txt", "words");
    // Other users need the execute bit on the folder to reach the file at all; without it the
    // refusal would come from the folder and not from the file.
    fs::permissions(folder.path(), fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(path, fs::perms::none);
    TextFile file(path);
    // Root may read anything, so it steps down for a moment; for anyone else this does nothing.
    constexpr uid_t kNobody = 65534;
    // Changes the user for file access only, and only around the polls, so the later steps run
    // with the usual rights.
    setfsuid(kNobody);
    EXPECT_EQ(afterAPoll(file) + afterAPoll(file), "");
    setfsuid(geteuid());
    EXPECT_THAT(takeLog(),
                testing::ElementsAre("Text: cannot read text file " + path + ": Permission denied"));
    // New permissions change neither size nor modification time, so a refused file has to be tried
    // again even when those stand still.
    fs::permissions(path, fs::perms::owner_read);
    EXPECT_EQ(afterAPoll(file), "words");
    EXPECT_THAT(takeLog(), testing::IsEmpty());
}

TEST_F(TextFileTest, AFileThatIsNoUtf8TextIsNotShownAndLoggedOnceForWhatItIs) {
    const support::TempDir folder;
    const std::string path = folder.path() / "names.csv";
    const std::string cannot = "Text: cannot read text file " + path + ": ";
    const std::string utf16 = cannot + "it is UTF-16, which is not read; save it as UTF-8";
    const std::string unmarked =
        cannot + "it looks like UTF-16 without a byte-order mark, which is not read; save it as UTF-8";
    const std::string nul = cannot + "it holds NUL bytes, as a program or a picture does, so it is not shown";
    TextFile file(path);
    using namespace std::string_literals;
    // A reason is told again only after another.
    const struct {
        // The samples contain NUL bytes, hence the s suffix on the literals, which keeps their
        // full length.
        std::string bytes;
        std::string shown;
        // Null where nothing new may be logged. A readable text in between also lets a reason be
        // told again.
        const std::string* told;
    } cases[] = {
        {"\xFF\xFEH\0i\0"s, "", &utf16},
        {"\xFF\xFEN\0a\0m\0e\0"s, "", nullptr},
        {"\xEF\xBB\xBFName"s, "Name", nullptr},
        {"\xFE\xFF\0N\0a"s, "", &utf16},
        {"N\0a\0m\0e\0"s, "", &unmarked},
        {"Name"s, "Name", nullptr},
        // Big-endian, with a character whose low byte is NUL too.
        {"\0N\0a\x01\0\0m\0e\0 \0l\0i\0s\0t"s, "", &unmarked},
        {"\x89PNG\r\n\x1A\n\0\0\0\rIHDR"s, "", &nul},
        {"\177ELF\2\1\1\0\0"s, "", nullptr},
        {"Name"s, "Name", nullptr},
        {"\177ELF\2\1\1\0"s, "", &nul},
    };
    for (const auto& c : cases) {
        folder.write("names.csv", c.bytes);
        EXPECT_EQ(afterAPoll(file), c.shown) << c.bytes;
        EXPECT_EQ(takeLog(), c.told ? std::vector{*c.told} : std::vector<std::string>{}) << c.bytes;
    }
}

TEST_F(TextFileTest, AFileTooLargeToShowIsLoggedAndLeftUnread) {
    // Exactly this size is still read. One byte more is refused, and growing by another byte
    // brings no second message.
    constexpr std::size_t kLargest = 1 << 20;
    const support::TempDir folder;
    const std::string path = folder.write("credits.txt", std::string(kLargest + 1, 'a'));
    TextFile file(path);
    EXPECT_EQ(afterAPoll(file), "");
    folder.write("credits.txt", std::string(kLargest + 2, 'a'));
    EXPECT_EQ(afterAPoll(file), "");
    EXPECT_THAT(takeLog(),
                testing::ElementsAre("Text: cannot read text file " + path + ": larger than 1 MiB"));
    folder.write("credits.txt", std::string(kLargest, 'b'));
    EXPECT_EQ(afterAPoll(file), std::string(kLargest, 'b'));
    EXPECT_THAT(takeLog(), testing::IsEmpty());
}

TEST_F(TextFileTest, AFileThatIsNoRegularFileIsLoggedOnceFromTheStart) {
    const support::TempDir folder;
    const std::string path = folder.path() / "notes.txt";
    fs::create_directory(path);
    TextFile file(path);
    // Unlike an absent file, a folder at the path is logged even though nothing was read before.
    EXPECT_EQ(afterAPoll(file) + afterAPoll(file), "");
    EXPECT_THAT(takeLog(),
                testing::ElementsAre("Text: cannot read text file " + path + ": not a regular file"));
    fs::remove(path);
    EXPECT_EQ(afterAPoll(file), "");
    EXPECT_THAT(takeLog(), testing::IsEmpty()) << "missing is how it started";
}

/// Rewrites the file with `bytes` and sets its modification time to `milliseconds` after the epoch.
void rewrite(const support::TempDir& folder, const std::string& name, std::string_view bytes,
             std::int64_t milliseconds) {
    const std::string path = folder.write(name, bytes);
    // The access time is left alone. 1,699,999,999,969 ms, for one, becomes 1,699,999,999 s and
    // 969,000,000 ns.
    const timespec times[] = {{0, UTIME_OMIT}, {milliseconds / 1000, milliseconds % 1000 * 1000000}};
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

TEST_F(TextFileTest, EveryEditIsSeenWhateverItsSizeAndTime) {
    constexpr std::int64_t kWritten = 1700000000000;
    // The first three pairs keep size * 31 + milliseconds constant: 10 bytes becoming 9 bytes 31
    // ms later gives 310 both times. A check that folds size and time into one such number would
    // miss these edits.
    struct Edit {
        std::string before, after;
        /// Of the edit's modification time after the first.
        std::int64_t laterMs;
    };
    // Each pair's size and time trade off against each other, or the time alone moves by less than a
    // millisecond.
    const Edit edits[] = {
        {"hello file", "hello fil", 31},
        {std::string(200, 'a'), std::string(100, 'b'), 3100},
        {"hello file", "hello filer", -31},
        {"one", "two", 0},
    };
    for (const Edit& edit : edits) {
        const support::TempDir folder;
        rewrite(folder, "show.txt", edit.before, kWritten);
        TextFile file((folder.path() / "show.txt").string());
        EXPECT_EQ(afterAPoll(file), edit.before);
        if (edit.laterMs == 0) {
            const std::string path = folder.write("show.txt", edit.after);
            // One nanosecond past the full second: the size and the millisecond are the same as
            // before.
            const timespec times[] = {{0, UTIME_OMIT}, {kWritten / 1000, 1}};
            ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        } else {
            rewrite(folder, "show.txt", edit.after, kWritten + edit.laterMs);
        }
        EXPECT_EQ(afterAPoll(file), edit.after)
            << edit.before.size() << " bytes to " << edit.after.size() << ", " << edit.laterMs << " ms later";
    }
}

TEST_F(TextFileTest, AnEditThatKeepsTheSizeAndTheTimeIsSeen) {
    constexpr std::int64_t kWritten = 1700000000000;
    // Both texts have five bytes and get the same modification time, so neither can give the edit
    // away.
    const auto inPlace = [](const support::TempDir& folder) {
        rewrite(folder, "show.txt", "after", kWritten);
    };
    // As `cp -p` and `rsync -t` leave it, or `unzip`.
    const auto copyOver = [](const support::TempDir& folder) {
        rewrite(folder, "copy.txt", "after", kWritten);
        fs::rename(folder.path() / "copy.txt", folder.path() / "show.txt");
    };
    const auto linkOver = [](const support::TempDir& folder) {
        rewrite(folder, "copy.txt", "after", kWritten);
        fs::create_symlink("copy.txt", folder.path() / "link.txt");
        // Renaming replaces the link itself, not the file it points to, so show.txt now leads to
        // copy.txt.
        fs::rename(folder.path() / "link.txt", folder.path() / "show.txt");
    };
    // The plus turns each lambda into a plain function pointer, so that the three entries have one
    // type.
    for (const auto& [how, edit, linked] : {std::tuple{"in place, its time set back", +inPlace, false},
                                            {"a copy moved over it", +copyOver, false},
                                            {"its link turned to a copy", +linkOver, true}}) {
        const support::TempDir folder;
        rewrite(folder, linked ? "first.txt" : "show.txt", "first", kWritten);
        if (linked)
            fs::create_symlink("first.txt", folder.path() / "show.txt");
        TextFile file((folder.path() / "show.txt").string());
        EXPECT_EQ(afterAPoll(file), "first");
        edit(folder);
        EXPECT_EQ(afterAPoll(file), "after") << how;
    }
}

} // namespace
} // namespace text
