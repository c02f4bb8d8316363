#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdfkit {

inline constexpr float kPi = std::numbers::pi_v<float>;

struct Vec2 {
    float x = 0, y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator-(Vec2 a) {
    return {-a.x, -a.y};
}
inline Vec2 operator*(Vec2 a, float k) {
    return {a.x * k, a.y * k};
}
inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

/// The cosine and sine of an angle in radians.
inline Vec2 direction(float angle) {
    return angle == 0 ? Vec2{1, 0} : Vec2{std::cos(angle), std::sin(angle)};
}

/// `p` turned by the angle whose `direction` is `turn`: clockwise where y points down.
inline Vec2 turned(Vec2 p, Vec2 turn) {
    return {turn.x * p.x - turn.y * p.y, turn.y * p.x + turn.x * p.y};
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

/// A rectangle in px with y down. It starts empty, ready to grow around what is added.
struct Rect {
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;

    bool empty() const { return !(left < right && top < bottom); }
    float width() const { return right - left; }
    float height() const { return bottom - top; }

    /// Grows to contain the point; a coordinate that is NaN changes nothing.
    void add(Vec2 p) {
        *this = {std::min(left, p.x), std::min(top, p.y), std::max(right, p.x), std::max(bottom, p.y)};
    }
    /// Grows to contain `other`, unless that is empty.
    void add(const Rect& other) {
        if (other.empty())
            return;
        add(Vec2{other.left, other.top});
        add(Vec2{other.right, other.bottom});
    }

    Rect intersected(const Rect& other) const {
        return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom)};
    }
    Rect grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
    Rect moved(Vec2 by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
    Rect scaled(float k) const { return {left * k, top * k, right * k, bottom * k}; }
};

/// A size in whole pixels.
struct Size {
    int width = 0, height = 0;

    bool operator==(const Size&) const = default;
    bool holds(Size other) const { return width >= other.width && height >= other.height; }
};

/// Whole pixels as GL counts them: from the lower left corner, y up.
struct PixelBox {
    int x = 0, y = 0;
    Size size;

    bool operator==(const PixelBox&) const = default;
    bool empty() const { return size.width <= 0 || size.height <= 0; }
};

inline Vec2 toVec2(Size size) {
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

/// The rectangle of this size at the origin.
inline Rect toRect(Size size) {
    const Vec2 corner = toVec2(size);
    return {0, 0, corner.x, corner.y};
}

inline Vec2 cornerOf(const PixelBox& box) {
    return {static_cast<float>(box.x), static_cast<float>(box.y)};
}

/// `p`, which counts from the top left corner of `area` with y down, as GL counts it.
inline Vec2 windowPosition(Vec2 p, const PixelBox& area) {
    return cornerOf(area) + Vec2{p.x, toVec2(area.size).y - p.y};
}

/// The pixels of `area` that `rect`, which counts from the area's top left corner, touches.
PixelBox pixelsTouched(const Rect& rect, const PixelBox& area);

} // namespace sdfkit
