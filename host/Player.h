#pragma once

#include "host/Instance.h"

namespace host {

/// An instance in a show: it has a clip going in, a picture coming out, a time and a tempo.
class Player : public Instance {
public:
    /// The clip is stretched over the output.
    Player(const Module& module, int width, int height, const Image& clipImage);

    /// One frame at `time`, made the way a host makes it. Returns the events collected after it.
    std::map<std::string, std::uint64_t> frame();
    /// Frames at `time` until the fonts and glyph fields that the picture needs have arrived.
    void settle();
    /// The last frame.
    Image picture() const { return output.read(); }
    /// The complete picture at `time`.
    Image still();

    double time = 0;
    /// Beats per minute; 0 sends none.
    float tempo = 0;

private:
    Surface clip;
    Surface output;
};

} // namespace host
