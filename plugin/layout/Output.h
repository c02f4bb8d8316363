#pragma once

namespace text {

/// The size of the picture, in px.
struct Output {
    Output(float outputWidth, float outputHeight)
        : width(outputWidth), height(outputHeight), scale(height > 0 ? height / 1080 : 1) {}

    float width;
    float height;
    /// Lengths in parameters are meant for 1080 lines; this turns them into px.
    float scale;
};

} // namespace text
