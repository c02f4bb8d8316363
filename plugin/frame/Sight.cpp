#include "plugin/frame/Sight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace text {
namespace {

using sdfkit::Vec2;
using sdfkit::Vec3;

/// As the 3D view pass turns block px into world px: tilted about x, then about y, then turned with the
/// block.
Vec3 toWorld(Vec3 p, const Sight::Camera& camera) {
    const Vec2 yz = turned({p.y, p.z}, camera.tiltX);
    const Vec2 zx = turned({yz.y, p.x}, camera.tiltY);
    const Vec2 xy = turned({zx.y, yz.x}, camera.turn);
    return {xy.x, xy.y, zx.x};
}

/// Whether some of a box can lie in front of the camera and project into the output. What lies in front
/// projects inside the hull of the corners that do and of the points where the box's edges pass the plane
/// 1 px before the camera. What lies nearer than that shows only close to the camera's axis.
bool seenBy(const Sight::Camera& camera, const Box& box) {
    constexpr float kScreenMarginPx = 4;
    const float focal = camera.focal;
    const sdfkit::Rect screen = sdfkit::Rect{0, 0, camera.width, camera.height}.grown(kScreenMarginPx);
    std::array<Vec3, 8> corners;
    std::size_t n = 0;
    for (const float x : {box.x0, box.x1})
        for (const float y : {box.y0, box.y1})
            for (const float z : {-camera.depth, 0.0f})
                corners[n++] = toWorld({x, y, z}, camera);

    std::array<Vec3, 8 + 12> points;
    std::size_t count = 0;
    if (focal > 0) {
        const float plane = focal - 1;
        bool near = false, anyInFront = false;
        sdfkit::Rect across;
        for (const Vec3& corner : corners) {
            near = near || !(corner.z <= plane);
            anyInFront = anyInFront || corner.z < focal;
            across.add(Vec2{corner.x, corner.y});
            if (corner.z <= plane)
                points[count++] = corner;
        }
        if (!anyInFront)
            return false;
        if (near) {
            // Within 1 px of the camera a point shows only if it lies this close to the axis.
            float farthest = 0;
            for (const float x : {screen.left, screen.right})
                for (const float y : {screen.top, screen.bottom})
                    farthest = std::max(farthest, std::hypot(x - camera.anchor.x, y - camera.anchor.y));
            const float axis = farthest / focal + 1;
            if (across.left <= axis && across.right >= -axis && across.top <= axis && across.bottom >= -axis)
                return true;
            for (std::size_t a = 0; a < corners.size(); ++a)
                for (const std::size_t step : {1u, 2u, 4u}) {
                    const std::size_t b = a ^ step;
                    if (b < a || (corners[a].z <= plane) == (corners[b].z <= plane))
                        continue;
                    const float t = (plane - corners[a].z) / (corners[b].z - corners[a].z);
                    points[count++] = {corners[a].x + (corners[b].x - corners[a].x) * t,
                                       corners[a].y + (corners[b].y - corners[a].y) * t, plane};
                }
        }
    } else {
        std::copy(corners.begin(), corners.end(), points.begin());
        count = corners.size();
    }
    sdfkit::Rect bounds;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec3& world = points[i];
        bounds.add(Vec2{world.x, world.y} * (focal > 0 ? focal / std::max(focal - world.z, 1.0f) : 1));
    }
    const sdfkit::Rect seen = bounds.moved(camera.anchor);
    return count > 0 && !(seen.right < screen.left || seen.left > screen.right || seen.bottom < screen.top ||
                          seen.top > screen.bottom);
}

/// Around where glyphs whose origins lie in `box` land on the path, their effects within `radius` included:
/// a ring for an arc or a circle, given by its centre and radii, or a band for a wave.
struct Landing {
    std::optional<Box> band = std::nullopt;
    Vec2 centre = {};
    float inner = 0, outer = 0;
    /// Of the ring: the signed distances from the centre of the baselines at either side of the box, and how
    /// far the effects reach beyond them.
    float from = 0, to = 0, grow = 0;
};

constexpr double kTurn = 2 * std::numbers::pi;

/// The angles from the centre at which the middles of the advances from `from` to `to` land, as the placement
/// works them out; nothing when they can land anywhere around.
std::optional<std::pair<double, double>> angles(const Sight::Bend& bend, float r, double from, double to) {
    const PathParams& path = bend.path;
    const double start = std::copysign(kTurn, r) * path.offset;
    double a = 0, b = 0;
    if (path.shape == PathShape::Arc) {
        a = start + from / r;
        b = start + to / r;
    } else if (path.shape == PathShape::Circle && bend.onlyLine) {
        const double span = std::max(bend.onlyLine->span, 1.0f);
        const double middle = bend.onlyLine->left + span * 0.5;
        const double sense = r < 0 ? -kTurn : kTurn;
        a = start + (from - middle) / span * sense;
        b = start + (to - middle) / span * sense;
    } else {
        return std::nullopt;
    }
    // The placement works in single precision, which loses more of an angle the farther it has turned.
    const double slack = 1e-5 * (1 + std::max(std::abs(a), std::abs(b))) + 1e-4;
    const double low = std::min(a, b) - slack, high = std::max(a, b) + slack;
    if (!(high - low < kTurn))
        return std::nullopt;
    return std::pair{low, high};
}

/// Around the points at `near` to `far` from the centre, at the angles from `low` to `high`, which lie less
/// than a turn apart. An angle of 0 points up, and a quarter turn right.
Box sectorAround(Vec2 centre, double near, double far, double low, double high) {
    const double turns = std::floor(low / kTurn) * kTurn;
    low -= turns;
    high -= turns;
    sdfkit::Rect bounds;
    const auto add = [&](double sine, double cosine, double distance) {
        bounds.add(Vec2{static_cast<float>(centre.x + sine * distance),
                        static_cast<float>(centre.y - cosine * distance)});
    };
    for (const double angle : {low, high}) {
        const double sine = std::sin(angle), cosine = std::cos(angle);
        add(sine, cosine, near);
        add(sine, cosine, far);
    }
    // The points farthest up, right, down and left that lie between.
    constexpr std::array<std::array<double, 2>, 4> kQuarters{{{0, 1}, {1, 0}, {0, -1}, {-1, 0}}};
    for (int quarter = 1; quarter < 8; ++quarter)
        if (const double angle = quarter * kTurn / 4; angle > low && angle < high)
            add(kQuarters[quarter % 4][0], kQuarters[quarter % 4][1], far);
    return {bounds.left, bounds.top, bounds.right, bounds.bottom};
}

Landing landingOf(const Sight::Bend& bend, const Box& box, float radius) {
    // The origin lies half an advance from the point on the path, and a glyph's radius holds its advance.
    const float grow = radius * 1.5f + 1;
    const PathParams& path = bend.path;
    if (path.shape == PathShape::Wave) {
        const float height = std::abs(path.waveHeight);
        return {.band = Box{box.x0 - grow, box.y0 - height - grow, box.x1 + grow, box.y1 + height + grow}};
    }
    const float r = signedRadius(path);
    const bool arc = path.shape == PathShape::Arc;
    // The distance from the centre is linear in the baseline's height.
    const auto along = [&](float y) { return arc ? r - y : r + (bend.firstBaseline - y); };
    const float a = along(box.y0), b = along(box.y1);
    const float nearest = (a < 0) != (b < 0) ? 0 : std::min(std::abs(a), std::abs(b));
    const float farthest = std::max(std::abs(a), std::abs(b));
    // Float rounding in the placement, relative to the radius.
    const float slack = farthest * 1e-5f;
    return {.centre = arc ? Vec2{0, r} : Vec2{0, 0},
            .inner = std::max(0.0f, nearest - grow - slack),
            .outer = farthest + grow + slack,
            .from = a,
            .to = b,
            .grow = grow + slack};
}

/// Around the whole ring of `landing`.
Box ringBox(const Landing& landing) {
    return {landing.centre.x - landing.outer, landing.centre.y - landing.outer,
            landing.centre.x + landing.outer, landing.centre.y + landing.outer};
}

/// The part of the ring of `landing` where glyphs whose origins lie in `box` land, on an arc or the circle of
/// a text of one line; nothing when they can land all around.
std::optional<Box> sectorOf(const Sight::Bend& bend, const Box& box, float radius, const Landing& landing) {
    const float a = landing.from, b = landing.to;
    if ((a < 0) != (b < 0))
        return std::nullopt;
    // A glyph's radius holds its advance, whose middle goes on the path.
    const auto turned = angles(bend, signedRadius(bend.path), static_cast<double>(box.x0) - radius,
                               static_cast<double>(box.x1) + radius);
    if (!turned)
        return std::nullopt;
    // Glyphs beyond the centre lie half a turn on.
    const double behind = a < 0 || b < 0 ? kTurn / 2 : 0;
    const Box sector =
        sectorAround(landing.centre, std::min(std::abs(a), std::abs(b)), std::max(std::abs(a), std::abs(b)),
                     turned->first + behind, turned->second + behind);
    const float by = landing.grow + 1;
    return Box{sector.x0 - by, sector.y0 - by, sector.x1 + by, sector.y1 + by};
}

} // namespace

Sight::Camera::Camera(const sdfkit::View3D& view, float rotation, sdfkit::Vec2 at, float outputWidth,
                      float outputHeight, float extrusion, float spread)
    : tiltX(sdfkit::direction(view.tiltX)), tiltY(sdfkit::direction(view.tiltY)),
      turn(sdfkit::direction(-rotation)), focal(view.focal), anchor(at), width(outputWidth),
      height(outputHeight), depth(extrusion), margin(spread) {}

Box bentBounds(const Sight::Bend& bend, const Box& box, float radius) {
    const Landing landing = landingOf(bend, box, radius);
    return landing.band ? *landing.band : ringBox(landing);
}

bool inSight(const Sight& sight, const Box& box, double dx, double dy, float radius) {
    if (!sight.enabled())
        return true;
    if (!sight.bend && !sight.camera)
        return inSight(sight.window, box, dx, dy, radius);

    Box moved{static_cast<float>(box.x0 + dx), static_cast<float>(box.y0 + dy),
              static_cast<float>(box.x1 + dx), static_cast<float>(box.y1 + dy)};
    float around = radius;
    if (sight.bend) {
        const Landing landing = landingOf(*sight.bend, moved, radius);
        around = 0;
        if (landing.band) {
            moved = *landing.band;
        } else if (!sight.camera) {
            const sdfkit::Window& w = sight.window;
            const float nearX = std::max({w.x0 - landing.centre.x, 0.0f, landing.centre.x - w.x1});
            const float nearY = std::max({w.y0 - landing.centre.y, 0.0f, landing.centre.y - w.y1});
            const float farX = std::max(std::abs(w.x0 - landing.centre.x), std::abs(w.x1 - landing.centre.x));
            const float farY = std::max(std::abs(w.y0 - landing.centre.y), std::abs(w.y1 - landing.centre.y));
            if (!(landing.outer >= std::hypot(nearX, nearY) && landing.inner <= std::hypot(farX, farY)))
                return false;
            // Seen from within the window, the window lies every way round, and a part of the ring seldom
            // misses it by more than the effects reach: not worth its trigonometry for every glyph.
            if (nearX == 0 && nearY == 0)
                return true;
            const std::optional<Box> sector = sectorOf(*sight.bend, moved, radius, landing);
            return !sector || inSight(w, *sector, 0, 0, 0);
        } else if (const std::optional<Box> sector = sectorOf(*sight.bend, moved, radius, landing)) {
            moved = *sector;
        } else {
            moved = ringBox(landing);
        }
    }
    if (!sight.camera)
        return inSight(sight.window, moved, 0, 0, around);
    const float grow = around + sight.camera->margin;
    return seenBy(*sight.camera, {moved.x0 - grow, moved.y0 - grow, moved.x1 + grow, moved.y1 + grow});
}

} // namespace text
