#version 410 core

#include "video.glsl"

layout(location = 0) out vec4 oColor;

void main() {
    oColor = presented(vec4(0.0));
}
