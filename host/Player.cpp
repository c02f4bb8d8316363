#include "host/Player.h"

#include "host/Idle.h"

namespace host {

Player::Player(const Module& module, int width, int height, const Image& clipImage)
    : Instance(module, {0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height)}), clip(clipImage),
      output(Image(width, height)) {}

std::map<std::string, std::uint64_t> Player::frame() {
    setTime(time, tempo);
    draw(clip, output);
    return collectEvents();
}

void Player::settle() {
    // The first frame finds the fonts scanned and asks for glyph fields; the second finds those built.
    for (int round = 0; round < 2; ++round) {
        waitForOtherThreads();
        frame();
    }
}

Image Player::still() {
    settle();
    return picture();
}

} // namespace host
