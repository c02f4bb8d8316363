// The host's clip, and the last step into the host's framebuffer.

#include "color.glsl"

uniform sampler2D uVideo;
uniform int uVideoMode;
uniform vec2 uVideoMax;
uniform bool uPremul; // Of the clip and of the output.
uniform vec2 uScreenCorner; // The host's viewport, in window coordinates.
uniform vec2 uScreenSize;

const int kVideoOver = 1;
const int kVideoFill = 2;
const int kVideoKnockout = 3;

// Px from the viewport's top left corner.
vec2 screenPosition() {
    vec2 p = gl_FragCoord.xy - uScreenCorner;
    return vec2(p.x, uScreenSize.y - p.y);
}

vec4 videoTexel(vec2 screenPos) {
    vec2 uv = clamp(vec2(screenPos.x, uScreenSize.y - screenPos.y) / uScreenSize, 0.0, 1.0) * uVideoMax;
    // Filtering must not reach into the unused part of the texture.
    vec2 lastCentre = uVideoMax - 0.5 / vec2(textureSize(uVideo, 0));
    return textureLod(uVideo, min(uv, lastCentre), 0.0);
}

vec4 straightVideo(vec2 screenPos) {
    vec4 texel = videoTexel(screenPos);
    if (!uPremul)
        return texel;
    return vec4(texel.a > 0.0001 ? min(texel.rgb / texel.a, 1.0) : vec3(0.0), texel.a);
}

// What the host gets for a premultiplied picture.
vec4 presented(vec4 picture) {
    if (uVideoMode == kVideoOver || uVideoMode == kVideoKnockout) {
        vec4 texel = videoTexel(screenPosition());
        vec4 clip = uPremul ? vec4(min(texel.rgb, texel.a), texel.a) : premultiplied(texel);
        picture = uVideoMode == kVideoOver ? over(picture, clip) : clip * (1.0 - picture.a);
    }
    if (!uPremul && picture.a > 0.0)
        picture.rgb /= picture.a;
    // As an 8-bit target stores it, so that a float one gets the same picture: where bands share a pixel, their
    // sum can pass 1.
    return clamp(picture, 0.0, 1.0);
}
