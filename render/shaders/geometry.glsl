// p turned by the angle whose cosine and sine are given.
vec2 turned(vec2 p, vec2 turn) {
    return vec2(turn.x * p.x - turn.y * p.y, turn.y * p.x + turn.x * p.y);
}

// How far p lies beyond the rectangle (x0, y0, x1, y1) on each axis. Taken edge by edge, because a centre and
// a half size would lose all precision to an open edge at 1e8.
vec2 rectExcess(vec2 p, vec4 rect) {
    return max(rect.xy - p, p - rect.zw);
}

// The signed distance to a right-angled corner, from how far a point lies beyond each of its two sides.
float cornerDistance(vec2 excess) {
    return length(max(excess, 0.0)) + min(max(excess.x, excess.y), 0.0);
}

float rectDistance(vec2 p, vec4 rect) {
    return cornerDistance(rectExcess(p, rect));
}

// The top edge is moved right by `shift` and the bottom edge left by as much; y is up.
float parallelogramDistance(vec2 p, vec2 halfSize, float shift) {
    vec2 side = vec2(shift, halfSize.y);
    if (p.y < 0.0)
        p = -p;
    vec2 toTop = p - side;
    toTop.x -= clamp(toTop.x, -halfSize.x, halfSize.x);

    float across = p.x * side.y - p.y * side.x;
    if (across < 0.0)
        p = -p;
    vec2 toSide = p - vec2(halfSize.x, 0.0);
    toSide -= side * clamp(dot(toSide, side) / dot(side, side), -1.0, 1.0);

    float depth = min(-toTop.y, halfSize.x * halfSize.y - abs(across));
    return sqrt(min(dot(toTop, toTop), dot(toSide, toSide))) * sign(-depth);
}

// A slanted box with round corners (half width, half height, radius, slant), at p with y down.
// PlateGeometry.cpp computes the same on the CPU.
float boxDistance(vec2 p, vec4 box) {
    float stretch = sqrt(1.0 + box.w * box.w);
    float radius = max(min(box.z, min(box.y, box.x / stretch)), 0.0);
    vec2 core = max(box.xy - radius * vec2(stretch, 1.0), 0.001);
    return parallelogramDistance(vec2(p.x, -p.y), core, box.w * core.y) - radius;
}

// How much of a pixel at signed distance d lies inside `edge`, for an edge of the given width.
float cover(float d, float edge, float width) {
    return clamp(0.5 - (d - edge) / width, 0.0, 1.0);
}
