#pragma once

#include "render/Device.h"
#include "render/Frame.h"
#include "render/Program.h"
#include "render/passes/VideoInputs.h"

namespace sdfkit {

/// Fills the viewport with what shows where there is no text: the clip, or nothing. The costly passes then
/// replace only the pixels around the text.
class BackdropPass {
public:
    explicit BackdropPass(const Device& shared);
    bool linked() const { return static_cast<bool>(program); }

    void draw(const Frame& frame) const;
    /// Makes the viewport transparent, clip or no clip.
    void clear(const Screen& screen) const;

private:
    const Device& device;
    Program program;
    VideoInputs video{program};
};

} // namespace sdfkit
