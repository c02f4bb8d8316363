#version 410 core

// Turns the distance layers into colour. Colour uniforms are straight; all other colours are premultiplied
// unless they say otherwise, and lengths are field px.

#include "color.glsl"
#include "fill.glsl"
#include "layers.glsl"
#include "plates.glsl"
#include "video.glsl"

uniform vec2 uViewportOrigin; // Where the field's corner lies in window coordinates.
uniform float uEdge;
uniform float uAttrSoftness; // The width over which the tints of meeting shapes blend.

uniform vec4 uOutline1;
uniform vec4 uOutline2;
uniform bool uOutline1On;
uniform bool uOutline2On;
uniform float uFillEdge; // The signed distances at which the fill and each outline end.
uniform float uOutline1Edge;
uniform float uOuterEdge;

uniform vec4 uGlow;
uniform float uGlowRadius; // 0 when off.
uniform float uGlowStrength;
uniform vec4 uInnerGlow;
uniform float uInnerGlowRadius; // 0 when off.
uniform float uInnerGlowStrength;

uniform bool uInnerShadowOn;
uniform vec4 uInnerShadow;
uniform vec2 uInnerShadowOffset;
uniform float uInnerShadowSoftness;

uniform vec4 uPlate;
uniform vec4 uPlateBorder;
uniform float uPlateBorderWidth;

uniform vec4 uShadow;
uniform sampler2D uShadowTex;
uniform vec2 uShadowOffset;
uniform float uShadowScale; // Texels per px.
uniform vec4 uShadowBox;    // The texels that this frame wrote.

uniform vec2 uScreenOrigin; // The block's place on the screen, where the clip lies.
uniform vec2 uScreenRot;

uniform bool uSplit; // Write the view pass's three targets in place of the host's picture.
uniform float uSilClamp;

layout(location = 0) out vec4 oColor;
layout(location = 1) out vec4 oBack;
layout(location = 2) out vec4 oSil;

// The shapes of one kind that exist at a level. `tint` sums colour and amount, both weighted by nearness.
struct Union {
    Shape nearest;
    vec4 tint;
    float weight;
};

// The whole picture, and the part of it that lies behind the text.
struct Picture {
    vec4 front;
    vec4 back;
};

// What is the same at every level.
struct Pixel {
    vec4 fill; // Straight.
    float lamp;
    vec4 shadow;
};

void join(inout Union shapes, Shape shape, float level) {
    if (shape.opacity != level)
        return;
    shapes.nearest = nearer(shapes.nearest, shape, level);
    float weight = exp(clamp(-shape.dist / uAttrSoftness, -40.0, 40.0));
    shapes.tint += weight * shape.tintAmount * vec4(shape.tint, 1.0);
    shapes.weight += weight;
}

vec4 tinted(vec4 straight, Union shapes) {
    if (shapes.tint.a > 0.0)
        straight.rgb = mix(straight.rgb, shapes.tint.rgb / shapes.tint.a, min(shapes.tint.a / shapes.weight, 1.0));
    return premultiplied(straight);
}

vec4 glowAt(float away, vec4 color, float radius, float strength) {
    if (radius <= 0.0)
        return vec4(0.0);
    float k = clamp(1.0 - away / radius, 0.0, 1.0);
    return premultiplied(color) * clamp(strength * k * k, 0.0, 1.0);
}

vec4 dropShadow(vec2 fieldPos) {
    vec2 texel = (fieldPos - uShadowOffset) * uShadowScale;
    if (!(all(greaterThan(texel, uShadowBox.xy)) && all(lessThan(texel, uShadowBox.zw))))
        return vec4(0.0);
    texel = clamp(texel, uShadowBox.xy + 0.5, uShadowBox.zw - 0.5);
    return premultiplied(uShadow) * textureLod(uShadowTex, texel / vec2(textureSize(uShadowTex, 0)), 0.0).r;
}

vec4 fillColor(vec2 blockPos) {
    if (uVideoMode == kVideoFill)
        return straightVideo(turned(blockPos, uScreenRot) + uScreenOrigin) * vec4(1.0, 1.0, 1.0, uFill.a);
    return mix(uFill, uFill2, secondFillAmount(blockPos, uEdge / uBlockScale));
}

// The inner shadow lies where the text, moved by its offset, is absent.
vec4 shadedFill(vec4 straight, Union text, float movedDistance) {
    vec4 glow = glowAt(uFillEdge - text.nearest.dist, uInnerGlow, uInnerGlowRadius, uInnerGlowStrength);
    vec4 fill = over(glow, tinted(straight, text));
    if (!uInnerShadowOn)
        return fill;
    float amount = smoothstep(-0.5, 0.5, (movedDistance - uFillEdge) / max(uInnerShadowSoftness, uEdge));
    return over(premultiplied(uInnerShadow) * amount, fill);
}

Picture shadeLevel(Pixel pixel, Union text, float movedDistance, Union plates, float plateDist) {
    // Inner bands replace outer ones rather than lying over them: no seams, and a clear fill makes hollow text.
    float d = text.nearest.dist;
    float edge = max(uEdge, text.nearest.blur);
    float inOutline2 = uOutline2On ? cover(d, uOuterEdge, edge) : 0.0;
    float inOutline1 = uOutline1On ? cover(d, uOutline1Edge, edge) : 0.0;
    float inFill = uFillKind == kLed ? pixel.lamp : cover(d, uFillEdge, edge);
    vec4 letters = mix(premultiplied(uOutline2) * inOutline2, premultiplied(uOutline1), inOutline1);
    letters = mix(letters, shadedFill(pixel.fill, text, movedDistance), inFill);
    float inLetters = max(max(inOutline2, inOutline1), inFill);

    float plateEdge = max(uEdge, plates.nearest.blur);
    float inPlate = cover(plateDist, 0.0, plateEdge);
    vec4 plate = uPlateBorderWidth > 0.0 ? premultiplied(uPlateBorder) * inPlate : vec4(0.0);
    plate = mix(plate, tinted(uPlate, plates), cover(plateDist, -uPlateBorderWidth, plateEdge));

    // Glow and shadow are knocked out by the letters' coverage, not dimmed by their colour as well, which would
    // leave a light seam.
    vec4 glow = glowAt(d - uOuterEdge, uGlow, uGlowRadius, uGlowStrength);
    vec4 under = plate * (1.0 - glow.a);
    vec4 halo = over(glow, pixel.shadow * (1.0 - inPlate));
    // Through a clear fill shows the plate that the glow would have hidden.
    vec4 uncovered = plate * glow.a * max(inLetters - letters.a, 0.0);
    return Picture(over(letters, under) + halo * (1.0 - inLetters) + uncovered, under + halo);
}

float nextLevel(float limit, Shape text[4], Shape moved[4], Shape plates[2]) {
    float level = levelBelow(limit, text, plates);
    for (int k = 0; k < 4; ++k)
        level = higherLevel(level, moved[k], limit);
    return level;
}

Picture integrate(vec2 fieldPos, out Shape nearestText) {
    Shape text[4], moved[4], plates[2];
    gatherText(fieldPos, text);
    gatherText(uInnerShadowOn ? fieldPos - uInnerShadowOffset : vec2(-1.0), moved);
    gatherPlates(fieldPos, plates);
    nearestText = kNoShape;

    // Above the most opaque shape there is the drop shadow alone.
    float level = nextLevel(kAboveAllOpacities, text, moved, plates);
    vec4 shadow = dropShadow(fieldPos);
    Picture sum = Picture(shadow * (1.0 - level), shadow * (1.0 - level));
    if (level <= 0.0)
        return sum;

    vec2 blockPos = blockPosition(fieldPos);
    float lamp = uFillKind == kLed ? ledCover(blockPos, uFillEdge, uEdge / uBlockScale) : 0.0;
    Pixel pixel = Pixel(fillColor(blockPos), lamp, shadow);
    float bothPlates = plateUnion(plates, blockPos);

    Union textSoFar = Union(kNoShape, vec4(0.0), 0.0);
    Union platesSoFar = textSoFar;
    Shape nearestMoved = kNoShape;
    for (int shapesLeft = 10; shapesLeft > 0 && level > 0.0; --shapesLeft) {
        for (int k = 0; k < 4; ++k) {
            join(textSoFar, text[k], level);
            nearestMoved = nearer(nearestMoved, moved[k], level);
        }
        for (int k = 0; k < 2; ++k)
            join(platesSoFar, plates[k], level);
        float plateDist = bothExist(plates, level) ? bothPlates : platesSoFar.nearest.dist;
        Picture picture = shadeLevel(pixel, textSoFar, nearestMoved.dist, platesSoFar, plateDist);

        float next = nextLevel(level, text, moved, plates);
        sum.front += (level - next) * picture.front;
        sum.back += (level - next) * picture.back;
        level = next;
    }
    nearestText = textSoFar.nearest;
    return sum;
}

void main() {
    Shape nearestText;
    Picture picture = integrate(gl_FragCoord.xy - uViewportOrigin, nearestText);
    float silhouette = nearestText.dist - uOuterEdge;
    oColor = uSplit ? picture.front : presented(picture.front);
    oBack = picture.back;
    oSil = vec4(min(silhouette, uSilClamp), silhouette < 2.0 * uEdge ? nearestText.opacity : 0.0, 0.0, 1.0);
}
