#version 410 core

// Writes one distance layer. The depth test picks, of the shapes that no earlier layer holds, the nearest, or
// when peeling by opacity the most opaque.

#include "geometry.glsl"
#include "layer_format.glsl"

in vec2 vSlotTexel;
flat in ivec2 vSlotCorner;
flat in float vSlotPage;
in vec2 vUnscaled;
in vec2 vLayoutPos;
in vec2 vBlockPos;
flat in vec4 vMisc;
flat in vec4 vTint;
flat in vec4 vClip;
flat in vec4 vBox;
flat in vec4 vExtra;
flat in float vScale;
flat in float vId;

uniform sampler2DArray uAtlas; // One layer a page, all of one side.
uniform float uAtlasSize;
uniform bool uSharpCorners;
uniform float uBlockScale;
uniform bool uBoxes;
uniform vec4 uWindow;
uniform float uWindowFade; // Negative without a window.
uniform float uMaxReach;
uniform bool uPeelByOpacity;
uniform bool uMelting;
uniform int uLayer;
uniform sampler2D uPrev0;
uniform sampler2D uPrev1;
uniform sampler2D uPrev2;

layout(location = 0) out vec4 oA;
layout(location = 1) out vec4 oB;

const float kOpenSide = 1e8;
const float kDepthRangePx = 4096.0;
const float kLastRank = 256.0;
const float kNoClaim = -1.0;

float median(vec3 v) {
    return max(min(v.x, v.y), min(max(v.x, v.y), v.z));
}

// Texels of the atlas from the slot's corner, rounded to a grid this fine. The atlas is at most 4096 texels on a
// side, so a corner and a place in its slot add up exactly in a float, and its side is a power of two, so the
// sampler takes that back exactly: the field samples alike wherever it lies, on whichever page, since filtering
// never mixes the layers of an array.
const float kSubTexels = 1024.0;

vec4 slotField(vec2 texel) {
    vec2 place = vec2(vSlotCorner) + floor(texel * kSubTexels + 0.5) / kSubTexels;
    return textureLod(uAtlas, vec3(place / uAtlasSize, vSlotPage), 0.0);
}

// Filtering blurs the true distance within a texel of a corner, so the outline itself always comes from the
// three channels. Further out they would mitre every offset, and the true distance takes over.
float glyphDistance() {
    vec4 field = slotField(vSlotTexel);
    vec2 texels = (vec2(median(field.rgb), field.a) - 0.5) * 2.0 * vMisc.w;
    float roundness = uSharpCorners ? 0.0 : smoothstep(1.0, 2.0, abs(texels.y));
    return -mix(texels.x, texels.y, roundness) * vMisc.z;
}

float windowOpacity() {
    if (uWindowFade < 0.0)
        return 1.0;
    float d = rectDistance(vBlockPos, uWindow);
    return uWindowFade > 0.0 ? clamp(-d / uWindowFade, 0.0, 1.0) : cover(d, 0.0, 1.0);
}

// The shape's claim to this layer, before nearness decides: the lowest rank wins.
float rankInLayer(float dist, float opacity) {
    float rank = uPeelByOpacity ? floor((1.0 - opacity) * 255.0 + 0.5) : 0.0;
    if (uLayer == 0)
        return rank;
    ivec2 texel = ivec2(gl_FragCoord.xy);
    vec4 first = texelFetch(uPrev0, texel, 0);
    vec4 second = first;
    if (uLayer > 1)
        second = texelFetch(uPrev1, texel, 0);
    vec4 last = second;
    if (uLayer > 2)
        last = texelFetch(uPrev2, texel, 0);
    if (any(equal(vec3(first.g, second.g, last.g), vec3(vId))))
        return kNoClaim;
    // The tolerance covers the half floats.
    if (!uPeelByOpacity || dist < last.r - max(0.02, abs(last.r) * 0.002))
        return rank;
    // A shape that is neither nearer nor more opaque changes no union, unless the two melt.
    return uMelting && abs(last.g - vId) == 1.0 ? kLastRank : kNoClaim;
}

void main() {
    float shapeDistance = uBoxes ? boxDistance(vUnscaled, vBox) * vScale : glyphDistance();
    float dist = (shapeDistance - vExtra.y) * uBlockScale;
    float opacity = vMisc.x * windowOpacity();

    // A box is cut, so that its border follows the clip; a glyph is only masked.
    if (any(greaterThan(vec4(vClip.xy, -vClip.zw), vec4(-kOpenSide)))) {
        float clipDistance = rectDistance(vLayoutPos, vClip);
        if (uBoxes)
            dist = max(dist, clipDistance * vScale * uBlockScale);
        else
            opacity *= cover(clipDistance, 0.0, 1.0);
    }

    // Asked this way round, so that NaN takes no layer.
    if (!(opacity > 0.001 && dist <= uMaxReach))
        discard;
    opacity = min(opacity, 1.0);
    float rank = rankInLayer(dist, opacity);
    if (rank == kNoClaim)
        discard;

    float nearness = clamp(dist / kDepthRangePx * 0.5 + 0.5, 0.0, 0.999);
    gl_FragDepth = uPeelByOpacity ? (rank + nearness) / (kLastRank + 1.0) : nearness;
    oA = vec4(dist, vId, opacity, vTint.a);
    oB = vec4(vTint.rgb, clamp(vExtra.z * uBlockScale / kMaxBlur, 0.0, 1.0));
}
