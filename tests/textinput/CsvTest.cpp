/*
 * Checks the CSV parser: which paths count as tables, how the separator is chosen, what quotes
 * protect and when a line break starts a record.
 */
#include "textinput/Csv.h"

#include <gtest/gtest.h>

namespace text {
namespace {

void expectTables(std::initializer_list<std::pair<const char*, CsvTable>> cases) {
    for (const auto& [text, table] : cases)
        EXPECT_EQ(parseCsv(text), table) << text;
}

// Names the type, since inner braces around two literals could also be read as one string made
// from two pointers.
CsvRecord row(std::initializer_list<std::string> fields) {
    return fields;
}

TEST(Csv, TheExtensionMakesATable) {
    for (const char* path : {"Report.CSV", "a.b/data.tsv", ".csv"})
        EXPECT_TRUE(isCsvPath(path)) << path;
    for (const char* path : {"data.csv.txt", "csv", "a.csv/b", "a."})
        EXPECT_FALSE(isCsvPath(path)) << path;
}

// The commonest separator outside quotes in the first line wins. On a tie a comma beats a
// semicolon, and either beats a tab. A lone \r ends that line too.
TEST(Csv, TheFirstLineChoosesTheSeparator) {
    expectTables({
        {"a;b,c;d", {row({"a", "b,c", "d"})}},
        {"a,b;c", {row({"a", "b;c"})}},
        {"a\tb;c", {row({"a\tb", "c"})}},
        {"a\tb,c", {row({"a\tb", "c"})}},
        {"a\tb\tc;d", {row({"a", "b", "c;d"})}},
        {"a;b\rc,d,e", {row({"a", "b"}), row({"c,d,e"})}},
        {"\"a,,\n,\";b", {row({"a,,\n,", "b"})}},
    });
}

TEST(Csv, QuotesKeepWhatIsOtherwiseTrimmed) {
    expectTables({
        {" a \v,\f\" b \",\xA0", {row({"a", " b ", "\xA0"})}},
        {R"("say ""hi""",x)", {row({"say \"hi\"", "x"})}},
        {"\"a\r\nb\rc\nd\"", {row({"a\nb\nc\nd"})}},
        {" \"ab\" cd ", {row({"ab cd "})}},
        {R"(x,5" and ""7)", {row({"x", R"(5" and ""7)"})}},
        {R"(" " "a" "b")", {row({R"(a "b")"})}},
        {"a,\"open,\n ", {row({"a", "open,\n "})}},
    });
}

// An empty text has no record, but a last line of blanks or empty quotes is a record with one
// empty field.
TEST(Csv, OnlyAFinalLineBreakAddsNoRecord) {
    expectTables({
        {"", {}},
        {"a\r\n\r\nb\r\n", {row({"a"}), row({""}), row({"b"})}},
        {"a,", {row({"a", ""})}},
        {"a\n\"\"", {row({"a"}), row({""})}},
        {"a\n ", {row({"a"}), row({""})}},
    });
}

} // namespace
} // namespace text
