// Gradients and patterns, all functions of the block position.

#include "layers.glsl"

uniform int uFillKind;
uniform vec4 uFill;
uniform vec4 uFill2;
uniform vec4 uBox;
uniform vec2 uGradDir;
uniform vec2 uPatDir;
uniform float uPatScale;
uniform float uPatOffset;
uniform float uLampRadius;

// FillKind of Style.h.
const int kBlockGradient = 1;
const int kStripes = 3;
const int kHalftone = 4;
const int kChecker = 5;
const int kNoise = 6;
const int kLed = 7;

const float kPi = 3.14159265;

// From 0 to 1 across the layout box.
float acrossBox(vec2 p, vec2 dir) {
    vec2 centre = 0.5 * (uBox.xy + uBox.zw);
    vec2 extents = abs(0.5 * (uBox.zw - uBox.xy) * dir);
    return clamp(dot(p - centre, dir) / max(extents.x + extents.y, 0.001) * 0.5 + 0.5, 0.0, 1.0);
}

// Periods per pixel, as fwidth would give them if it were defined beside pixels that hold no shape.
float patternFootprint() {
    vec2 gradient = abs(blockToScreenDirection(uPatDir));
    return (gradient.x + gradient.y) / (uPatScale * uBlockScale);
}

// Period 2, anti-aliased for a pixel that spans `footprint` of x.
float squareWave(float x, float footprint) {
    return clamp(sin(kPi * mod(x, 2.0)) / (kPi * max(footprint, 0.0001)), -1.0, 1.0);
}

float hash(vec2 q) {
    vec3 t = fract(q.xyx * 0.1031);
    t += dot(t, t.yzx + 33.33);
    return fract((t.x + t.y) * t.z);
}

float valueNoise(vec2 q) {
    vec2 cell = floor(q);
    vec2 w = smoothstep(0.0, 1.0, q - cell);
    return mix(mix(hash(cell), hash(cell + vec2(1.0, 0.0)), w.x),
               mix(hash(cell + vec2(0.0, 1.0)), hash(cell + 1.0), w.x), w.y);
}

// The offset moves the sample point in a circle, so that it loops.
float clouds(vec2 periods) {
    float angle = 2.0 * kPi * uPatOffset;
    vec2 q = periods + 1.5 * vec2(cos(angle), sin(angle));
    float n = 0.6 * valueNoise(q) + 0.3 * valueNoise(2.13 * q + 17.0) + 0.1 * valueNoise(4.7 * q + 3.0);
    return smoothstep(0.35, 0.65, n);
}

// How much of the second fill colour shows at p; `edge` is in block px.
float secondFillAmount(vec2 p, float edge) {
    if (uFillKind == kBlockGradient)
        return acrossBox(p, uGradDir);

    vec2 periods = turned(p, uPatDir * vec2(1.0, -1.0)) / uPatScale;
    if (uFillKind == kStripes)
        return 0.5 - 0.5 * squareWave(2.0 * (periods.x + uPatOffset), 2.0 * patternFootprint());
    if (uFillKind == kHalftone) {
        vec2 fromCentre = fract(periods + vec2(uPatOffset, 0.0)) - 0.5;
        return cover(length(fromCentre), 0.54 * sqrt(acrossBox(p, uPatDir)), edge / uPatScale);
    }
    if (uFillKind == kChecker) {
        float footprint = patternFootprint();
        return 0.5 - 0.5 * squareWave(periods.x + 2.0 * uPatOffset, footprint) * squareWave(periods.y, footprint);
    }
    return uFillKind == kNoise ? clouds(periods) : 0.0;
}

// A cell's lamp is lit when the text covers the cell's centre.
float ledCover(vec2 p, float fillEdge, float edge) {
    vec2 centre = (floor(p / uPatScale) + 0.5) * uPatScale;
    Shape text[4];
    gatherText(fieldPosition(centre), text);
    bool lit = min(min(text[0].dist, text[1].dist), min(text[2].dist, text[3].dist)) < fillEdge;
    return lit ? cover(length(p - centre), uLampRadius, edge) : 0.0;
}
