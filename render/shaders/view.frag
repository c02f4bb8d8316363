#version 410 core

// Shows the flat block through a camera, as a card or as a ray-marched solid. Object space is block px with
// y down and the solid between z = 0 and z = uDepth; world space is screen px from the anchor.

#include "color.glsl"
#include "geometry.glsl"
#include "video.glsl"

uniform sampler2D uFront;
uniform sampler2D uBack;
uniform sampler2D uSil;
uniform vec2 uUsed;      // The texels of those that this frame wrote.
uniform vec4 uRect;      // What they show, in block px.
uniform float uScale;    // Texels per block px.
uniform float uSilClamp; // Block px.

uniform vec2 uAnchor;
uniform mat3 uRot;    // Object to world.
uniform float uFocal; // None is orthographic.
uniform float uDepth; // 0 for a card.
uniform float uBevel;
uniform float uEdge;

uniform vec3 uSide;
uniform vec3 uLight;
uniform float uShading;
uniform float uGloss;

layout(location = 0) out vec4 oColor;

const int kMaxSteps = 192;
const int kCarefulSteps = 128;
// Screen px. A ray that comes this near sees the solid's surface there.
const float kSurfacePx = 0.02;
// Screen px of depth that a step within the solid may pass over.
const float kProbePx = 0.1;
// Screen px. A ray that dips this near the solid before it first comes within kSurfacePx sees a little of the
// surface there too, more the nearer it dips.
const float kGlimpsePx = 0.5;

struct Ray {
    vec3 origin;
    vec3 dir;
};

bool inBlock(vec2 p) {
    return all(greaterThanEqual(p, uRect.xy)) && all(lessThanEqual(p, uRect.zw));
}

// Where p lies between the centres of four texels of the targets: the texel nearer the origin, and how far on
// towards the next, counted from p alone. The targets are shared and only grow, so filtering by the sampler,
// which goes through coordinates divided by their size, would round by what they held before; the four are kept
// within what this frame wrote.
void texelsAround(vec2 p, out ivec2 cell, out vec2 f) {
    vec2 texel = (p - uRect.xy) * uScale;
    texel = clamp(vec2(texel.x, uUsed.y - texel.y), vec2(0.5), uUsed - 0.5);
    vec2 below = texel - 0.5;
    vec2 first = clamp(floor(below), vec2(0.0), max(uUsed - 2.0, vec2(0.0)));
    cell = ivec2(first);
    f = below - first;
}

vec4 lookUp(sampler2D picture, vec2 p, vec4 outside) {
    if (!inBlock(p))
        return outside;
    ivec2 cell;
    vec2 f;
    texelsAround(p, cell, f);
    vec4 bottom = mix(texelFetch(picture, cell, 0), texelFetch(picture, cell + ivec2(1, 0), 0), f.x);
    vec4 top = mix(texelFetch(picture, cell + ivec2(0, 1), 0), texelFetch(picture, cell + ivec2(1, 1), 0), f.x);
    return mix(bottom, top, f.y);
}

// The distance to the letters, which the march asks for at every step: the four distances come in one
// gather, taken at the corner that their texels share, where no rounding can pick other ones.
float silhouetteDistance(vec2 p) {
    if (!inBlock(p))
        return uSilClamp;
    ivec2 cell;
    vec2 f;
    texelsAround(p, cell, f);
    vec4 around = textureGather(uSil, (vec2(cell) + 1.0) / vec2(textureSize(uSil, 0)), 0);
    // Gathered in the order (0, 1), (1, 1), (1, 0), (0, 0).
    float texels = mix(mix(around.w, around.z, f.x), mix(around.x, around.y, f.x), f.y);
    return min(texels / uScale, uSilClamp);
}

// The opacity of the nearest letter.
float letterOpacity(vec2 p) {
    return lookUp(uSil, p, vec4(0.0)).g;
}

float solidDistance(vec3 p) {
    float halfDepth = 0.5 * uDepth;
    float bevel = min(uBevel, halfDepth);
    return cornerDistance(vec2(silhouetteDistance(p.xy), abs(p.z - halfDepth) - halfDepth) + bevel) - bevel;
}

// Block px per screen px, at t along a ray.
float footprint(float t) {
    return uFocal > 0.0 ? max(t, 1.0) / uFocal : 1.0;
}

Ray cameraRay(vec2 s) {
    if (uFocal > 0.0)
        return Ray(vec3(0.0, 0.0, uFocal), normalize(vec3(s, -uFocal)));
    vec2 size = uRect.zw - uRect.xy;
    return Ray(vec3(s, 4.0 * (max(size.x, size.y) + uDepth) + 10.0), vec3(0.0, 0.0, -1.0));
}

// Where the ray enters and leaves the block's bounding box.
vec2 spanInBlock(Ray ray) {
    vec3 dir = mix(ray.dir, vec3(1e-7), lessThan(abs(ray.dir), vec3(1e-7)));
    vec3 a = (vec3(uRect.xy, 0.0) - ray.origin) / dir;
    vec3 b = (vec3(uRect.zw, uDepth) - ray.origin) / dir;
    vec3 enters = min(a, b);
    vec3 leaves = max(a, b);
    return vec2(max(max(enters.x, enters.y), max(enters.z, 0.0)), min(min(leaves.x, leaves.y), leaves.z));
}

// How much of the pixel the solid covers, and where along the ray it is seen. The cover follows the least
// distance to the solid of the points tried along the ray, in screen px and negative inside: a ray that only
// grazes the solid covers part of the pixel, and one that enters it goes on until it is deeper than half the
// edge. So that a tiny change of the field changes a pixel by little, each point tried moves smoothly with the
// field, none comes or goes (the last lies on the far side of the block, and a ray ends early only once the
// pixel is wholly covered), and the steps blend smoothly from outside to inside.
// A ray that skims a letter's rim on its way to a side would take the colour of the face or of the side as its
// dip at the rim came within kSurfacePx or not. So up to two dips before tSeen, points tried that lie nearer than
// those on either side, are also returned as (t, weight) pairs, to be seen in front of tSeen each as much as its
// weight. That is 1 where the dip comes within kSurfacePx and so would be tSeen itself, and 0 from kGlimpsePx
// on, so that dips come and go unseen. A ray that never comes within kSurfacePx is seen at its closest approach,
// its deepest dip, alone.
float march(Ray ray, out float tSeen, out vec4 glimpses) {
    glimpses = vec4(0.0);
    vec2 span = spanInBlock(ray);
    if (span.x > span.y) {
        tSeen = span.x;
        return 0.0;
    }
    float width = max(uEdge, 0.5);
    float t = span.x;
    float closestPx = 1e9;
    float tClosest = t;
    tSeen = -1.0;
    float lastD = 0.0;
    float lastPx = 0.0;
    float lastStep = 0.0;
    bool falling = true;
    int dips = 0;
    for (int i = 0; i < kMaxSteps; ++i) {
        float d = solidDistance(ray.origin + ray.dir * t);
        float px = d / footprint(t);
        if (px < closestPx) {
            closestPx = px;
            tClosest = t;
        }
        if (i > 0 && falling && px >= lastPx && tSeen < 0.0 && dips < 2) {
            float weight = 1.0 - smoothstep(kSurfacePx, kGlimpsePx, lastPx);
            if (weight > 0.0) {
                vec2 dip = vec2(t - lastStep, weight);
                glimpses = dips == 0 ? vec4(dip, 0.0, 0.0) : vec4(glimpses.xy, dip);
                ++dips;
            }
        }
        falling = i == 0 || px < lastPx;
        // Where the ray first comes that near, found between the points tried, so that the colour moves with
        // the field rather than by a whole step.
        if (tSeen < 0.0 && px < kSurfacePx)
            tSeen = i > 0 ? t - lastStep * (kSurfacePx - px) / (lastPx - px) : t;
        if (closestPx <= -0.5 * width || t >= span.y)
            break;
        float outside = max(0.9 * d, 0.2 * footprint(t));
        // Within the solid the deepest point is sought rather than the surface. A step passes over at most
        // kProbePx of depth at the rate that the last one saw, and at most doubles, so that a face seen at a
        // grazing angle is crossed to its full depth in a few steps.
        float rate = i > 0 ? abs(d - lastD) / lastStep : 0.0;
        float inside = kProbePx * footprint(t) / max(rate, 1e-4);
        inside = max(min(inside, i > 0 ? 2.0 * lastStep : outside), 0.2 * footprint(t));
        float step = mix(outside, inside, clamp(-px / kSurfacePx, 0.0, 1.0));
        // A ray that grazes a deep side would use its steps up and leave a slit, so the last ones hurry. The
        // very last lands on the far side of the block, unless nothing there can be near enough to cover any
        // of the pixel.
        float hurried = i < kCarefulSteps ? 0.0 : (span.y - t) / max(float(kMaxSteps - 2 - i), 1.0);
        float next = t + max(step, hurried);
        if (next >= span.y) {
            if (d - (span.y - t) >= 0.5 * width * footprint(span.y))
                break;
            next = span.y;
        }
        lastD = d;
        lastPx = px;
        lastStep = max(next - t, 1e-6);
        t = next;
    }
    if (tSeen < 0.0) {
        tSeen = tClosest;
        glimpses = vec4(0.0);
    }
    return cover(closestPx, 0.0, width);
}

vec3 unitOr(vec3 v, vec3 fallback) {
    float size = length(v);
    return size > 1e-6 ? v / size : fallback;
}

vec3 solidNormal(vec3 p, float t) {
    vec2 h = vec2(max(0.35, 0.6 * footprint(t)), 0.0);
    vec3 gradient = vec3(solidDistance(p + h.xyy) - solidDistance(p - h.xyy),
                         solidDistance(p + h.yxy) - solidDistance(p - h.yxy),
                         solidDistance(p + h.yyx) - solidDistance(p - h.yyx));
    return unitOr(gradient, vec3(0.0, 0.0, 1.0));
}

vec3 solidColor(vec3 p, vec3 normal, vec3 viewDir) {
    vec3 worldNormal = uRot * normal;
    float diffuse = max(dot(worldNormal, uLight), 0.0);
    vec3 side = uSide * mix(1.0, 0.25 + 0.75 * diffuse, uShading);

    // Face and bevel carry the flat picture, lit relative to the face so that it keeps its colours.
    vec4 front = lookUp(uFront, p.xy, vec4(0.0));
    vec3 face = front.a > 0.0001 ? mix(uSide, front.rgb / front.a, min(front.a, 1.0)) : uSide;
    face *= max(0.0, 1.0 + uShading * (diffuse - max(dot(uRot[2], uLight), 0.0)));

    float facing = max(dot(worldNormal, unitOr(uLight - viewDir, vec3(0.0))), 0.0);
    float specular = uGloss * pow(facing, 48.0) * (normal.z >= 0.97 ? 0.3 : 1.0);
    return mix(side, face, smoothstep(0.25, 0.85, normal.z)) + specular;
}

vec3 shadedAt(Ray ray, float t, vec3 viewDir) {
    vec3 p = ray.origin + ray.dir * t;
    return solidColor(p, solidNormal(p, t), viewDir);
}

vec4 solidAlong(Ray ray, vec3 viewDir) {
    float t;
    vec4 glimpses;
    float covered = march(ray, t, glimpses);
    if (covered <= 0.0)
        return vec4(0.0);
    // The point seen, then the dips from the back to the front. A loop, since a software driver runs both sides
    // of a branch that any of its pixels takes, but leaves a loop once none of them goes on.
    bool twoDips = glimpses.w > 0.0;
    float along[3] = float[3](t, twoDips ? glimpses.z : glimpses.x, glimpses.x);
    float weight[3] = float[3](1.0, twoDips ? glimpses.w : glimpses.y, glimpses.y);
    int points = 1 + int(glimpses.y > 0.0) + int(twoDips);
    vec3 color = vec3(0.0);
    for (int k = 0; k < points; ++k)
        color = mix(color, shadedAt(ray, along[k], viewDir), weight[k]);
    vec3 p = ray.origin + ray.dir * t;
    // Just outside the outline no letter tells its opacity.
    float opacity = letterOpacity(p.xy);
    float alpha = min(covered * (opacity > 0.0 ? opacity : 1.0), 1.0);
    return premultiplied(vec4(color, alpha));
}

void main() {
    Ray world = cameraRay(screenPosition() - uAnchor);
    Ray ray = Ray(world.origin * uRot + vec3(0.0, 0.0, uDepth), world.dir * uRot);
    float tPlane = abs(ray.dir.z) > 1e-6 ? -ray.origin.z / ray.dir.z : -1.0;
    vec2 onPlane = ray.origin.xy + ray.dir.xy * tPlane;

    vec4 picture = vec4(0.0);
    if (uDepth > 0.0) {
        if (tPlane > 0.0)
            picture = lookUp(uBack, onPlane, vec4(0.0));
        vec4 solid = solidAlong(ray, world.dir);
        // The solid's back touches the plane, so their distances cannot tell which of them is in front.
        picture = ray.dir.z > 0.0 ? over(picture, solid) : over(solid, picture);
    } else if (tPlane > 0.0) {
        picture = lookUp(uFront, onPlane, vec4(0.0));
    }
    oColor = presented(picture);
}
