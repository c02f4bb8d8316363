// Reading the distance layers. Field positions are in field px with y up.

#include "geometry.glsl"
#include "layer_format.glsl"

uniform sampler2D uA0, uA1, uA2, uA3;
uniform sampler2D uB0, uB1, uB2, uB3;
uniform sampler2D uPA0, uPA1;
uniform sampler2D uPB0, uPB1;
uniform int uLayers;
uniform int uPlateLayers;
uniform vec4 uLayerBox; // The texels that this frame wrote; the others hold earlier frames.

uniform vec2 uBlockOrigin; // The anchor, as a field position.
uniform vec2 uBlockRotInv;
uniform float uBlockScale;

// No shape has no opacity either.
struct Shape {
    float dist;
    float id;
    float opacity;
    float tintAmount;
    vec3 tint;
    float blur;
};

const float kFar = kEmptyLayer.r;
const Shape kNoShape = Shape(kFar, kEmptyLayer.g, 0.0, 0.0, vec3(0.0), 0.0);
const float kAboveAllOpacities = 2.0;

vec2 blockPosition(vec2 fieldPos) {
    return turned((fieldPos - uBlockOrigin) * vec2(1.0, -1.0), uBlockRotInv) / uBlockScale;
}

vec2 blockToScreenDirection(vec2 v) {
    return turned(v, uBlockRotInv * vec2(1.0, -1.0));
}

vec2 fieldPosition(vec2 blockPos) {
    return blockToScreenDirection(blockPos * uBlockScale) * vec2(1.0, -1.0) + uBlockOrigin;
}

bool inLayers(vec2 fieldPos) {
    return all(greaterThanEqual(fieldPos, uLayerBox.xy)) && all(lessThan(fieldPos, uLayerBox.zw));
}

Shape readShape(sampler2D a, sampler2D b, vec2 fieldPos) {
    vec4 geometry = texelFetch(a, ivec2(fieldPos), 0);
    if (geometry.r >= 0.5 * kFar)
        return kNoShape;
    vec4 look = texelFetch(b, ivec2(fieldPos), 0);
    return Shape(geometry.r, geometry.g, geometry.b, geometry.a, look.rgb, look.a * kMaxBlur);
}

// The first empty layer ends the list.
void gatherText(vec2 fieldPos, out Shape text[4]) {
    for (int k = 0; k < 4; ++k)
        text[k] = kNoShape;
    if (uLayers > 0 && inLayers(fieldPos))
        text[0] = readShape(uA0, uB0, fieldPos);
    if (uLayers > 1 && text[0].opacity > 0.0)
        text[1] = readShape(uA1, uB1, fieldPos);
    if (uLayers > 2 && text[1].opacity > 0.0)
        text[2] = readShape(uA2, uB2, fieldPos);
    if (uLayers > 3 && text[2].opacity > 0.0)
        text[3] = readShape(uA3, uB3, fieldPos);
}

void gatherPlates(vec2 fieldPos, out Shape plates[2]) {
    for (int k = 0; k < 2; ++k)
        plates[k] = kNoShape;
    if (uPlateLayers > 0 && inLayers(fieldPos))
        plates[0] = readShape(uPA0, uPB0, fieldPos);
    if (uPlateLayers > 1 && plates[0].opacity > 0.0)
        plates[1] = readShape(uPA1, uPB1, fieldPos);
}

float higherLevel(float level, Shape shape, float limit) {
    return shape.opacity < limit ? max(level, shape.opacity) : level;
}

// Shapes of differing opacity are drawn as an integral: at each threshold only the shapes at least that opaque
// exist, wholly opaque, and the picture is the mean over all thresholds. So overlaps never darken. The picture
// changes only at the shapes' own opacities, the levels, which this walks downwards to 0.
float levelBelow(float limit, Shape text[4], Shape plates[2]) {
    float level = 0.0;
    for (int k = 0; k < 4; ++k)
        level = higherLevel(level, text[k], limit);
    for (int k = 0; k < 2; ++k)
        level = higherLevel(level, plates[k], limit);
    return level;
}

// Of `nearest` and `shape`, the nearer that exists at `level`.
Shape nearer(Shape nearest, Shape shape, float level) {
    if (shape.opacity == level && shape.dist < nearest.dist)
        return shape;
    return nearest;
}
