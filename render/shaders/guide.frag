#version 410 core

// A dashed black and white line around a rectangle of the block, in straight alpha.

#include "geometry.glsl"

uniform vec2 uOrigin; // The anchor, in window coordinates.
uniform vec2 uRotInv;
uniform vec4 uRect;

layout(location = 0) out vec4 oColor;

const float kDashPx = 10.0;

void main() {
    vec2 p = turned((gl_FragCoord.xy - uOrigin) * vec2(1.0, -1.0), uRotInv);
    vec2 excess = rectExcess(p, uRect);
    float line = 1.0 - smoothstep(0.75, 1.75, abs(cornerDistance(excess)));
    if (!(line > 0.0))
        discard;
    float along = excess.x > excess.y ? p.y : p.x;
    oColor = vec4(vec3(mod(floor(along / kDashPx), 2.0)), line);
}
