// Two neighbouring plates melt into their closing: a disc rolled around the pair fills the corners that it
// cannot reach into. The layers' distances are not enough for that, so the plates come again as data.

#include "layers.glsl"

uniform sampler2D uPlateData; // One PlateRow of PlateData.h for each shape id.
uniform bool uMelting;

struct Plate {
    vec2 origin;
    vec2 unturn;
    float scale;
    vec4 box;
    float skew;
    float weight;
    vec2 rest;
    float restScale;
    bool clipped;
    vec4 clip;
};

vec4 plateTexel(int id, int column) {
    return texelFetch(uPlateData, ivec2(column, id), 0);
}

Plate readPlate(int id) {
    vec4 placement = plateTexel(id, 0);
    vec4 extra = plateTexel(id, 2);
    vec4 flags = plateTexel(id, 3);
    return Plate(placement.xy, vec2(cos(placement.w), -sin(placement.w)), placement.z, plateTexel(id, 1),
                 extra.x, extra.y, extra.zw, flags.x, flags.y > 0.5, plateTexel(id, 4));
}

// In block px, like p.
float plateDistance(Plate plate, vec2 p) {
    vec2 local = turned(p - plate.origin, plate.unturn) / plate.scale;
    local.x += plate.skew * local.y;
    float d = boxDistance(local, plate.box) * plate.scale - plate.weight;
    if (plate.clipped)
        d = max(d, rectDistance(plate.rest + local * plate.restScale, plate.clip) * plate.scale);
    return d;
}

vec2 plateNormal(Plate plate, vec2 p) {
    const vec2 h = vec2(0.5, 0.0);
    vec2 gradient = vec2(plateDistance(plate, p + h.xy) - plateDistance(plate, p - h.xy),
                         plateDistance(plate, p + h.yx) - plateDistance(plate, p - h.yx));
    float size = length(gradient);
    return size > 1e-6 ? gradient / size : vec2(0.0);
}

const float kNoDisc = 1e9;

// How far a disc at p must move straight out from `plate`, d away, to clear it, if it then clears `other` too.
float escapeFrom(Plate plate, float d, Plate other, vec2 p, float radius) {
    float travel = radius - d;
    bool clears = travel > 0.0 && plateDistance(other, p + plateNormal(plate, p) * travel) >= radius - 0.05;
    return clears ? travel : kNoDisc;
}

float nearestFilletCentre(int id, float count, vec2 p) {
    vec4 first = plateTexel(id, 5) - p.xyxy;
    vec4 second = plateTexel(id, 6) - p.xyxy;
    vec4 d = vec4(length(first.xy), length(first.zw), length(second.xy), length(second.zw));
    d = mix(vec4(kNoDisc), d, lessThan(vec4(0.5, 1.5, 2.5, 3.5), vec4(count)));
    return min(min(d.x, d.y), min(d.z, d.w));
}

// The closing of plates id and id + 1: the radius less the way to the nearest disc that touches neither.
float meltedDistance(int id, float radius, float centres, vec2 p) {
    Plate first = readPlate(id);
    Plate second = readPlate(id + 1);
    float a = plateDistance(first, p);
    float b = plateDistance(second, p);
    if (min(a, b) >= radius)
        return min(a, b);
    float travel = min(escapeFrom(first, a, second, p, radius), escapeFrom(second, b, first, p, radius));
    travel = min(travel, nearestFilletCentre(id, centres, p));
    return travel < 0.1 * kNoDisc ? radius - travel : min(a, b);
}

// The distance to both plates together, in field px.
float plateUnion(Shape plates[2], vec2 blockPos) {
    if (uMelting && plates[1].opacity > 0.0 && abs(plates[0].id - plates[1].id) == 1.0) {
        int id = int(min(plates[0].id, plates[1].id));
        vec2 melt = plateTexel(id, 3).zw;
        if (melt.x > 0.0)
            return meltedDistance(id, melt.x, melt.y, blockPos) * uBlockScale;
    }
    return min(plates[0].dist, plates[1].dist);
}

bool bothExist(Shape plates[2], float level) {
    return min(plates[0].opacity, plates[1].opacity) >= level;
}
