#version 410 core

// The drop shadow before its blur: how much of each texel the text, to its outermost outline, and the plates
// cover once they are grown by the spread.

#include "layers.glsl"
#include "plates.glsl"

uniform float uSilScale; // Field px per texel.
uniform float uSilEdge;
uniform float uOuterEdge;
uniform float uShadowSpread;

layout(location = 0) out vec4 oColor;

void main() {
    vec2 fieldPos = gl_FragCoord.xy * uSilScale;
    Shape text[4], plates[2];
    gatherText(fieldPos, text);
    gatherPlates(fieldPos, plates);
    float bothPlates = plateUnion(plates, blockPosition(fieldPos));

    float sum = 0.0;
    Shape nearestText = kNoShape;
    Shape nearestPlate = kNoShape;
    float level = levelBelow(kAboveAllOpacities, text, plates);
    for (int shapesLeft = 6; shapesLeft > 0 && level > 0.0; --shapesLeft) {
        for (int k = 0; k < 4; ++k)
            nearestText = nearer(nearestText, text[k], level);
        for (int k = 0; k < 2; ++k)
            nearestPlate = nearer(nearestPlate, plates[k], level);
        float plateDist = bothExist(plates, level) ? bothPlates : nearestPlate.dist;
        float inText = cover(nearestText.dist, uOuterEdge + uShadowSpread, max(uSilEdge, nearestText.blur));
        float inPlate = cover(plateDist, uShadowSpread, max(uSilEdge, nearestPlate.blur));

        float next = levelBelow(level, text, plates);
        sum += (level - next) * max(inText, inPlate);
        level = next;
    }
    oColor = vec4(sum, 0.0, 0.0, 1.0);
}
