// The wire protocol. Calls and records are spelled in numbers and byte offsets here, as a host has them.

#include "tests/plugin/Expected.h"
#include "tests/plugin/Show.h"

#include <cstring>

namespace support {
namespace {

using ffgl::fromNumber;
using ffgl::fromPointer;

// Two ways into the plugin: ask goes through the module, without an instance, and call goes
// through the deck's instance. Both take a bare unsigned and cast it, so that a test can send
// codes that no host should send, such as 0xFFFFFFFF.
class Interface : public Show {
protected:
    FFMixed ask(unsigned code, FFMixed input = fromNumber(0)) const {
        return module.call(static_cast<ffgl::Call>(code), input);
    }
    FFMixed call(unsigned code, FFMixed input = fromNumber(0)) const {
        return deck.call(static_cast<ffgl::Call>(code), input);
    }

    // Made from the base class's module, which is therefore ready before it.
    Deck deck{module};
    /// One line an index in the table that saved compositions rely on, which a new parameter joins.
    const std::uint32_t parameterCount = static_cast<std::uint32_t>(expectedLines("parameters.txt").size());
};

// Copies the bytes out, so the offset needs no alignment and the record no declared type. Field
// must be trivially copyable, and the caller must keep offset plus its size inside the record.
template <class Field>
Field fieldAt(const void* record, std::size_t offset) {
    Field field;
    std::memcpy(&field, static_cast<const char*>(record) + offset, sizeof field);
    return field;
}

TEST_F(Interface, RegistersAsAnEffectWithOneInput) {
    ASSERT_EQ(ask(2).number, 0u) << "the records are there without initialising";
    const void* info = ask(0).pointer;
    // The length is given because the record is full of zero bytes; without it both strings would
    // end after the first byte.
    EXPECT_EQ(std::string(static_cast<const char*>(info), 32),
              std::string("\2\0\0\0\1\0\0\0VQZRQV Letterpour\0\0\0\0\0\0\0", 32));
    // The offsets are those of a 64-bit host: each pointer takes 8 bytes, and the one at 32
    // follows a 4-byte number at 24 and its padding.
    const void* extended = ask(13).pointer;
    EXPECT_EQ(fieldAt<std::uint32_t>(extended, 0), 1u);
    EXPECT_EQ(fieldAt<std::uint32_t>(extended, 4), 0u);
    EXPECT_STREQ(fieldAt<const char*>(extended, 8), "Text as an effect: text over the clip, text filled with "
                                                    "the clip, or the clip with the text cut out");
    EXPECT_STREQ(fieldAt<const char*>(extended, 16), "Letterpour 1.3.0");
    EXPECT_EQ(fieldAt<std::uint32_t>(extended, 24), 0u);
    EXPECT_EQ(fieldAt<void*>(extended, 32), nullptr);

    EXPECT_EQ(ask(4).number, parameterCount) << "a question makes the prototype again";
    // Capabilities 16 and 99 are answered with a plain 0, not with FF_FAIL.
    for (const auto& [capability, answer] : {std::pair{5u, 1u}, {10, 1}, {11, 1}, {16, 0}, {99, 0}})
        EXPECT_EQ(ask(10, fromNumber(capability)).number, answer) << capability;
    EXPECT_EQ(call(16, fromNumber(0)).number, 1u);
    EXPECT_EQ(ask(32, fromNumber(50)).number, 0u);
    EXPECT_EQ(ask(33).pointer, nullptr);
    // The nines show that the failing call still clears the fields, so a host that ignores FF_FAIL
    // reads zeros there.
    std::uint32_t thumbnail[4] = {9, 9, 0, 0};
    EXPECT_EQ(ask(42, fromPointer(thumbnail)).number, FF_FAIL);
    EXPECT_THAT(thumbnail, testing::Each(0u));

    const char* hostInfo[2] = {"A host", "1.0"};
    for (const FFMixed result :
         {call(39, fromPointer(hostInfo)), call(40, fromNumber(48000)), call(21), call(22)})
        EXPECT_EQ(result.number, 0u);
    // A number fills only the low 32 bits of the 64-bit value. Whatever the host left in the upper
    // half must not change index 50.
    const auto withRubbish = std::bit_cast<FFMixed>(0xDEADBEEF'00000000u | 50);
    EXPECT_STREQ(static_cast<const char*>(ask(5, withRubbish).pointer), "Size");
}

TEST_F(Interface, BadCallsFailAndDoNoHarm) {
    const FFMixed null = fromPointer(nullptr);
    for (const unsigned unknown : {1u, 3u, 52u, 63u, 0xFFFFFFFFu, 49u})
        EXPECT_EQ(call(unknown).number, FF_FAIL) << unknown;
    // The instance is alive here, so the null record alone has to make these fail.
    for (const unsigned takesRecord : {8, 17, 18, 20, 23, 36, 37, 38, 39, 41, 42, 46, 48, 50, 51})
        EXPECT_EQ(call(takesRecord, null).number, FF_FAIL) << takesRecord;

    // Readable memory with index 0 in it, so that the missing instance is what fails the call and
    // not a null pointer.
    std::uint64_t zeros[4] = {};
    for (const unsigned needsInstance : {7, 8, 9, 16, 17, 19, 20, 21, 22, 23, 37, 38, 39, 40, 46, 49, 51})
        EXPECT_EQ(ask(needsInstance, fromPointer(zeros)).number, FF_FAIL) << needsInstance;

    // The count is the first index past the end, which catches a check that is off by one.
    for (const unsigned takesIndex : {6, 9, 15, 16, 31, 32, 43, 45, 47})
        EXPECT_EQ(call(takesIndex, fromNumber(parameterCount)).number, FF_FAIL) << takesIndex;
    std::uint32_t badIndex[6] = {parameterCount};
    for (const unsigned takesRecord : {8, 36, 37, 41, 48, 50, 51})
        EXPECT_EQ(call(takesRecord, fromPointer(badIndex)).number, FF_FAIL) << takesRecord;

    // Here the index is good and the second field is what must be refused. Calls that return text
    // answer with a null pointer, not with FF_FAIL.
    const std::uint32_t badElement[2] = {0, 4};
    for (const FFMixed text :
         {call(5, fromNumber(parameterCount)), call(7, fromNumber(parameterCount)), call(35, null),
          call(44, null), call(35, fromPointer(badElement)), call(44, fromPointer(badElement))})
        EXPECT_EQ(text.pointer, nullptr);

    // Index 2 followed by a null text pointer: the call succeeds and leaves the text empty.
    const std::uint64_t nullText[2] = {2, 0};
    EXPECT_EQ(call(8, fromPointer(nullText)).number, 0u);
    EXPECT_EQ(deck.text("Text"), "");
}

TEST_F(Interface, StringQueriesKeepToTheirRoomAndWriteNoTerminator) {
    // The dots show which bytes were touched. With room for 6, "Font" fills four and the last two
    // stay dots, so no zero was added; with no room the call fails and writes nothing.
    for (const auto& [room, expected] : {std::pair{0u, "......"}, {2, "Fo...."}, {6, "Font.."}}) {
        std::string buffer = "......";
        const ffgl::StringQuery query{50, buffer.data(), room};
        EXPECT_EQ(ask(50, fromPointer(&query)).number, room > 0 ? FF_SUCCESS : FF_FAIL);
        EXPECT_EQ(buffer, expected);
    }
}

TEST_F(Interface, EventsAreCountedAndThenHandedOverInOrder) {
    const auto labels = deck.collectEvents();
    // 185 in all. Collecting them also empties the queue, so the counts below start from nothing.
    EXPECT_EQ(labels.size(), 44u + 2 * 8 + 3 * 7 + 4 * 26);
    EXPECT_THAT(labels, testing::Each(testing::Pair(testing::_, 2u))) << "only the labels are news";

    deck.set("+ Line", "1");
    deck.set("Text 2", "gone");
    deck.set("- Line", "1");
    // Wrap = Box brings up five settings; with the two events left by the line that came and went,
    // that makes 7.
    deck.set("Wrap", "Box");
    ffgl::Events query{0, nullptr};
    // Without a buffer the query only counts. Asking twice shows that counting takes nothing from
    // the queue.
    for (int i = 0; i < 2; ++i) {
        call(46, fromPointer(&query));
        EXPECT_EQ(query.count, 7u);
    }

    // An event takes 16 bytes, so the second starts at offset 16. The third row lies beyond the
    // room given and must keep its 99s.
    std::uint64_t events[3][2] = {{}, {}, {99, 99}};
    query = {2, reinterpret_cast<ffgl::Event*>(events)};
    call(46, fromPointer(&query));
    EXPECT_EQ(query.count, 2u);
    EXPECT_EQ(fieldAt<std::uint32_t>(events, 0), 3u);
    EXPECT_EQ(events[0][1], 1u | 4u);
    EXPECT_EQ(fieldAt<std::uint32_t>(events, 16), 13u);
    EXPECT_EQ(events[2][1], 99u);
    // Two of the seven were handed over, so five are left, and after those none.
    EXPECT_EQ(deck.collectEvents().size(), 5u);
    EXPECT_THAT(deck.collectEvents(), testing::IsEmpty());

    EXPECT_EQ(call(45, fromNumber(118)).number, 1u);
    EXPECT_EQ(ask(45, fromNumber(118)).number, 0u) << "the prototype still has no box";
}

} // namespace
} // namespace support
