#pragma once

namespace ffglkit {

/// Straight, not premultiplied.
struct Rgba {
    float r, g, b, a;
};

/// A colour as its four parameters hold it.
struct Hsba {
    float h, s, b, a;
};

/// Hue in turns, of which any number is safe; saturation, brightness and alpha from 0 to 1.
Rgba hsbaToRgba(float h, float s, float b, float a);

} // namespace ffglkit
