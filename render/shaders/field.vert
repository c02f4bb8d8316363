#version 410 core

#include "geometry.glsl"

layout(location = 0) in vec2 aCorner;
// ShapeInstance.h describes these.
layout(location = 1) in vec4 iQuad;
layout(location = 2) in vec4 iUV;
layout(location = 3) in vec4 iPosScaleRot;
layout(location = 4) in vec4 iMisc;
layout(location = 5) in vec4 iTint;
layout(location = 6) in vec4 iRest;
layout(location = 7) in vec4 iClip;
layout(location = 8) in vec4 iBox;
layout(location = 9) in vec4 iExtra;

uniform vec2 uViewport;
uniform vec2 uOrigin;
uniform vec2 uBlockRot;
uniform float uBlockScale;
uniform float uSize; // Px per shape unit.

out vec2 vSlotTexel; // Texels from the slot's corner.
flat out ivec2 vSlotCorner;
flat out float vSlotPage;
out vec2 vUnscaled; // Px from the shape's origin before scale, skew and rotation; y down.
out vec2 vLayoutPos;
out vec2 vBlockPos;
flat out vec4 vMisc;
flat out vec4 vTint;
flat out vec4 vClip;
flat out vec4 vBox;
flat out vec4 vExtra;
flat out float vScale;
flat out float vId;

// Half floats count exactly this far.
const int kShapeIds = 2048;

void main() {
    vec2 corner = mix(iQuad.xy, iQuad.zw, aCorner);
    vUnscaled = vec2(corner.x, -corner.y) * uSize;
    vec2 local = vec2(vUnscaled.x - iExtra.x * vUnscaled.y, vUnscaled.y) * iPosScaleRot.z;
    vBlockPos = iPosScaleRot.xy + turned(local, vec2(cos(iPosScaleRot.w), sin(iPosScaleRot.w)));
    vec2 p = turned(vBlockPos * uBlockScale, uBlockRot) + uOrigin;
    gl_Position = vec4(p.x / uViewport.x * 2.0 - 1.0, 1.0 - p.y / uViewport.y * 2.0, 0.0, 1.0);

    // The UVs name the centres of the slot's first and last texels. Only the slot's own extent goes into the
    // varying, so that the field samples alike wherever it lies in the atlas.
    vSlotTexel = mix(vec2(0.5), iUV.zw - iUV.xy + 0.5, aCorner);
    vSlotCorner = ivec2(floor(iUV.xy));
    vSlotPage = iRest.w;
    vLayoutPos = iRest.xy + vUnscaled * iRest.z;
    vMisc = iMisc;
    vTint = iTint;
    vClip = iClip;
    vBox = iBox;
    vExtra = iExtra;
    vScale = iPosScaleRot.z;
    vId = float(gl_InstanceID % kShapeIds);
}
