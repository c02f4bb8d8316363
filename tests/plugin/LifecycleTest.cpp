#include "tests/plugin/Show.h"
#include "tests/support/OscClient.h"

#include <dlfcn.h>
#include <filesystem>

#if __has_include(<sanitizer/lsan_interface.h>) && defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define LEAKS_ARE_CHECKED
#endif

namespace support {
namespace {

namespace fs = std::filesystem;

/// The process's threads and its open files and sockets.
std::array<std::ptrdiff_t, 2> resources() {
    const auto count = [](const char* folder) { return std::distance(fs::directory_iterator(folder), {}); };
    return {count("/proc/self/task"), count("/proc/self/fd")};
}

void forgetTheFontIndex() {
    fs::remove_all(fs::path(std::getenv("XDG_CACHE_HOME")) / "MorvettaText");
}

/// Opens a port and queues some hundreds of glyph jobs.
void keepBusy(Deck& deck, int port) {
    deck.apply({{"OSC Port", std::to_string(port)},
                {"Font", "Inter"},
                {"Text", "\u6F22\U0001F600"},
                {"Look", "Neon"}});
    deck.frame();
    ASSERT_TRUE(eventually([&] { return isListening(port); }));
}

TEST(Lifecycle, AHundredLoadsLeaveNoThreadOrSocketBehind) {
    const host::GlContext context;
    const int port = freeUdpPort();
    // The driver starts threads of its own with its first frame.
    Deck(host::Module(LETTERPOUR_MODULE), {}).still();
    const auto before = resources();
    for (int round = 0; round < 100; ++round) {
        {
            if (round % 4 == 0)
                forgetTheFontIndex();
            const host::Module module(LETTERPOUR_MODULE);
            if (round % 4 == 1) {
                Deck(module).frame();
            } else if (round % 4 == 2) {
                Deck deck(module, {});
                keepBusy(deck, port);
            }
        }
        ASSERT_EQ(dlopen(LETTERPOUR_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "it stays loaded";
        // A thread that has been joined can take a moment more to leave the kernel's list.
        ASSERT_TRUE(eventually([&] { return resources() == before; })) << "round " << round;
    }
}

TEST(Lifecycle, UnloadingUnderALiveInstanceLeavesNothingOpen) {
#ifdef LEAKS_ARE_CHECKED
    // The careless host is to blame for the instance's memory, and for the faces that it holds.
    const __lsan::ScopedDisabler hostsFault;
#endif
    const host::GlContext context;
    const int port = freeUdpPort();
    // The driver opens files of its own with its first frame.
    Deck(host::Module(LETTERPOUR_MODULE), {}).still();
    const auto before = resources();
    for (int round = 0; round < 3; ++round) {
        {
            const host::Module module(LETTERPOUR_MODULE);
            keepBusy(*new Deck(module, {}), port);
        }
        EXPECT_FALSE(isListening(port));
        ASSERT_EQ(dlopen(LETTERPOUR_MODULE, RTLD_NOW | RTLD_NOLOAD), nullptr) << "it stays loaded";
        EXPECT_TRUE(eventually([&] { return resources() == before; }))
            << "round " << round << ": " << resources()[0] - before[0] << " threads and "
            << resources()[1] - before[1] << " files more";
    }
}

enum class Exit {
    DuringTheScan,
    MidShow,
    WithAHandlerFromBeforeTheLoad,
    WithAHandlerFromBeforeTheFirstFrame
};

Deck* g_deckAtExit = nullptr;

/// Runs after those of the library's statics that were made later than it was registered.
void useTheDeckAtExit() {
    const ffgl::SetParameter text{g_deckAtExit->module().parameter("Text").index,
                                  ffgl::fromPointer("\u5B57 new")};
    g_deckAtExit->call(ffgl::Call::SetParameter, ffgl::fromPointer(&text));
    ProcessOpenGLStructTag frame{};
    g_deckAtExit->call(ffgl::Call::DrawFrame, ffgl::fromPointer(&frame));
    g_deckAtExit->call(ffgl::Call::Deinstantiate);
    g_deckAtExit->module().call(ffgl::Call::Deinitialise);
}

[[noreturn]] void exitWithAnInstance(Exit when) {
    if (when == Exit::WithAHandlerFromBeforeTheLoad)
        std::atexit(useTheDeckAtExit);
    const host::GlContext context;
    const host::Module module(LETTERPOUR_MODULE);
    Deck deck(module);
    g_deckAtExit = &deck;
    if (when == Exit::WithAHandlerFromBeforeTheFirstFrame)
        std::atexit(useTheDeckAtExit);
    if (when != Exit::DuringTheScan) {
        deck.settle();
        keepBusy(deck, freeUdpPort());
        glFinish();
    }
    std::exit(0);
}

TEST(LifecycleDeathTest, TheProcessMayExitWithAnInstanceAlive) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Exit when : {Exit::DuringTheScan, Exit::MidShow, Exit::WithAHandlerFromBeforeTheLoad,
                            Exit::WithAHandlerFromBeforeTheFirstFrame})
        EXPECT_EXIT(exitWithAnInstance(when), testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace support
