#version 410 core

// One direction of a Gaussian blur; lengths are texels.

uniform sampler2D uSrc;
uniform vec4 uSrcBox; // The texels that this frame wrote.
uniform vec2 uDir;
uniform float uSigma;
uniform int uRadius;

layout(location = 0) out vec4 oColor;

float tap(int i) {
    return texelFetch(uSrc, ivec2(clamp(gl_FragCoord.xy + float(i) * uDir, uSrcBox.xy, uSrcBox.zw - 0.5)), 0).r;
}

void main() {
    float sum = tap(0);
    float weights = 1.0;
    for (int i = 1; i <= uRadius; ++i) {
        float weight = exp(-0.5 * float(i * i) / (uSigma * uSigma));
        sum += weight * (tap(i) + tap(-i));
        weights += 2.0 * weight;
    }
    oColor = vec4(sum / weights, 0.0, 0.0, 1.0);
}
