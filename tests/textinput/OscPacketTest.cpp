/*
 * Checks the decoding of OSC datagrams into addresses with textual arguments. The helpers build
 * raw bytes: element puts a size before its content, and bundle puts a header before its elements,
 * so that broken packets can be nested among sound ones. A bad message must cost nothing but
 * itself, and decoding must stay within the datagram.
 */
#include "textinput/OscPacket.h"

#include "tests/support/CommaLocale.h"
#include "tests/support/OscClient.h"

#include <gmock/gmock.h>

namespace text {
namespace {

using namespace std::string_literals;
using support::oscMessage;
using testing::ElementsAre;
using testing::IsEmpty;

std::vector<OscMessage> decoded(const std::string& bytes) {
    // A buffer of just this size, so that AddressSanitizer sees any read past the end.
    const std::vector<unsigned char> datagram(bytes.begin(), bytes.end());
    std::vector<OscMessage> messages;
    decodeOscPacket(datagram, messages);
    return messages;
}

// The size is four bytes, highest first. The upper two are fixed at zero, so content must stay
// below 65536 bytes.
std::string element(const std::string& content) {
    return "\0\0"s + static_cast<char>(content.size() >> 8) + static_cast<char>(content.size()) + content;
}

std::string bundle(const std::string& elements) {
    return "#bundle\0time-tag"s + elements;
}

OscMessage bare(const char* address) {
    return {address, {}};
}

TEST(OscPacket, NumbersAndStringsBecomeTextWhateverTheLocale) {
    const support::CommaLocale locale;
    const std::string bytes =
        oscMessage("/a/b", {-5, INT64_MIN, INT64_MAX, 0.1f, 1e20f, 1234567.0, "", "four", "é"});
    EXPECT_THAT(decoded(bytes),
                ElementsAre(OscMessage("/a/b", {"-5", "-9223372036854775808", "9223372036854775807", "0.1",
                                                "1e+20", "1.23457e+06", "", "four", "é"})));
}

TEST(OscPacket, TagsWithoutTextAreSteppedOver) {
    // T and F give 1 and 0, c gives its character and S its string, while the other tags give no
    // text. Their data must still be skipped by the right length: 4 bytes for m and r, 8 for t,
    // and for b a size of 5 followed by 3 bytes of padding.
    const std::string bytes = "/\0\0\0,TFINmrtbcS\0midirgbatime-tag\0\0\0\5blob!\0\0\0\0\0\0xend\0"s;
    EXPECT_THAT(decoded(bytes), ElementsAre(OscMessage("/", {"1", "0", "x", "end"})));
    // Starts at 5 because the first 4 bytes alone are a complete message without tags.
    for (std::size_t size = 5; size < bytes.size(); ++size)
        EXPECT_THAT(decoded(bytes.substr(0, size)), IsEmpty()) << size;
}

TEST(OscPacket, TypeTagsAreOptional) {
    for (const std::string& bytes : {"/\0\0\0"s, "/\0\0\0,\0\0\0"s, "/\0\0\0junk"s})
        EXPECT_THAT(decoded(bytes), ElementsAre(bare("/")));
}

TEST(OscPacket, AMalformedMessageIsDroppedAndItsNeighboursKept) {
    // The blob sizes of 0xFFFFFFFF and 0xFFFFFFFC probe the arithmetic: in 32 bits, padding the
    // former to a multiple of four would wrap to 0.
    const std::string malformed[] = {
        ""s,
        "/abc"s,
        "/a\0"s,
        "abc\0"s,
        "\0\0\0\0"s,
        "#bundle\0time-ta"s,
        "/\0\0\0,[i]\0\0\0\0four"s,
        "/\0\0\0,b\0\0\xFF\xFF\xFF\xFF"s,
        "/\0\0\0,b\0\0\xFF\xFF\xFF\xFC"s,
    };
    for (const std::string& bytes : malformed) {
        EXPECT_THAT(decoded(bytes), IsEmpty());
        // Some of these lengths are no multiple of four, so the next element is found by the
        // stated size as it is.
        EXPECT_THAT(decoded(bundle(element("/a\0\0"s) + element(bytes) + element("/b\0\0"s))),
                    ElementsAre(bare("/a"), bare("/b")));
    }
}

TEST(OscPacket, AnElementThatOverrunsEndsOnlyItsOwnBundle) {
    for (const std::string& size : {"\0\0\0\5"s, "\xFF\xFF\xFF\xFC"s}) {
        // The size claims more than the four bytes that follow. The outer bundle goes on to /b,
        // since it knows the inner one's length from its own size field.
        const std::string inner = bundle(element("/a\0\0"s) + size + "/x\0\0"s);
        EXPECT_THAT(decoded(bundle(element(inner) + element("/b\0\0"s) + "\0\0"s)),
                    ElementsAre(bare("/a"), bare("/b")));
    }
}

TEST(OscPacket, BundlesNestOnlySoDeep) {
    std::string bytes;
    // Each level adds 28 bytes, so 2000 levels make 56000, which the two size bytes of element can
    // still express. The outermost levels are read first, and each one yields a single /a until
    // the depth limit.
    for (int depth = 0; depth < 2000; ++depth)
        bytes = bundle(element("/a\0\0"s) + element(bytes));
    EXPECT_EQ(std::ssize(decoded(bytes)), kMaxOscBundleDepth);
}

TEST(OscPacket, JoiningSkipsOnlyLeadingEmptyArguments) {
    EXPECT_EQ(joinArgs({"", "a", "", "b"}), "a  b");
}

} // namespace
} // namespace text
