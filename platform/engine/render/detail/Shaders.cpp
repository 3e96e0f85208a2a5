#include "platform/engine/render/detail/Shaders.h"

namespace eng {

// Fog by distance, shared by everything that stands in the world (mode in
// uFog.w: 0 none, 1 exponential squared, 2 linear): how much of a thing at
// that distance shows through.
const char* const Shaders::fogSnippet = R"(
uniform vec4 uFog;
float fogVisibility(float dist)
{
    if (uFog.w > 1.5) {
        return clamp((uFog.z - dist) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
    }
    if (uFog.w > 0.5) {
        float f = uFog.x * dist;
        return exp(-f * f);
    }
    return 1.0;
}
)";

// Lambert lighting with an ambient floor: one sun, a few point and spot
// lights (a spot's cone cosine in colour.w; below -1.5 it is a point light).
const char* const Shaders::lightingSnippet = R"(
const int kMaxPointLights = 8;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPosition[kMaxPointLights];
uniform vec4 uPointColor[kMaxPointLights];
uniform vec3 uPointDirection[kMaxPointLights];
vec3 lightAt(vec3 world, vec3 n)
{
    vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i].xyz - world;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fall = clamp(1.0 - d / uPointPosition[i].w, 0.0, 1.0);
        float cone = uPointColor[i].w;
        float spot = cone < -1.5 ? 1.0 : smoothstep(cone, cone + 0.05, dot(-l, uPointDirection[i]));
        light += uPointColor[i].rgb * max(dot(n, l), 0.0) * fall * fall * spot;
    }
    return light;
}
)";

// Lighting and fog are worked out per vertex: the meshes are low-poly, and a
// software GPU or a phone has far more pixels to fill than vertices to light.
// A mesh with its own vertex colours (the ground, grass) tints the copy's
// colour by them; the others read the attribute's constant white. Each copy
// of a mesh brings its placement, normal matrix and colour as instance
// attributes, so that a forest is one draw call.
const char* const Shaders::meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMatrix;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec3 vColor;
out float vVisible;
out float vAlpha;
void main()
{
    vec4 world = iModel * vec4(aPosition, 1.0);
    vColor = iColor.rgb * aColor * lightAt(world.xyz, normalize(iNormalMatrix * aNormal));
    vAlpha = iColor.a;
    vVisible = fogVisibility(length(world.xyz - uCameraPosition));
    gl_Position = uViewProjection * world;
}
)";

const char* const Shaders::meshFragment = R"(
in vec3 vColor;
in float vVisible;
in float vAlpha;
uniform vec3 uFogColor;
out vec4 fragColor;
void main()
{
    fragColor = vec4(mix(uFogColor, vColor, vVisible), vAlpha);
}
)";

// A grid over the whole picture; each corner looks up its view direction and
// the rasteriser blends them. The gradient, the sun's glow and the hills'
// outline along the horizon are worked out per corner: a software GPU has a
// million sky pixels to fill and a few thousand corners. The grid is fine
// across, so the outline's bends survive the blending.
const char* const Shaders::skyVertex = R"(
const int kColumns = 48;
const int kRows = 16;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform float uHills;
out vec3 vColor;
out vec3 vDirection;
out vec2 vRidge;
float ridge(float a, float seed)
{
    return 0.5 + 0.25 * sin(a * 3.0 + seed) + 0.15 * sin(a * 7.0 + seed * 2.3) + 0.1 * sin(a * 17.0 + seed * 4.1);
}
vec2 cornerNdc(int column, int row)
{
    return vec2(float(column) / float(kColumns), float(row) / float(kRows)) * 2.0 - 1.0;
}
vec3 viewDirection(vec2 ndc)
{
    vec4 p = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    return normalize(p.xyz / p.w);
}
void main()
{
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    int cx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int cy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    int column = cell - (cell / kColumns) * kColumns;
    int row = cell / kColumns;
    vec2 ndc = cornerNdc(column + cx, row + cy);
    vec3 dir = viewDirection(ndc);
    // Under the horizon, where a ground reaches, every pixel is the near hills'
    // colour, which the view was cleared to: a cell wholly down there is not
    // drawn at all (all six corners on one point give no triangle).
    if (uHills > 0.5) {
        float highest = max(max(viewDirection(cornerNdc(column, row)).y, viewDirection(cornerNdc(column + 1, row)).y),
                            max(viewDirection(cornerNdc(column, row + 1)).y, viewDirection(cornerNdc(column + 1, row + 1)).y));
        if (highest < 0.0) {
            vDirection = dir;
            vColor = uSkyHorizon;
            vRidge = vec2(0.0);
            gl_Position = vec4(-2.0, -2.0, 2.0, 1.0);
            return;
        }
    }
    vDirection = dir;
    vColor = mix(uSkyHorizon, uSkyTop, sqrt(clamp(dir.y, 0.0, 1.0)));
    // The elevations of the far and the near range's crests in this direction.
    float a = atan(dir.x, dir.z);
    vRidge = uHills > 0.5 ? vec2(0.012 + 0.05 * ridge(a, 1.7), 0.004 + 0.04 * ridge(a, 4.2) * ridge(a * 0.5, 0.3))
                          : vec2(-2.0);
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// The sun where the scene's light comes from, with a glow round it; below the
// crests, two ranges of far hills fading into the haze.
const char* const Shaders::skyFragment = R"(
in vec3 vColor;
in vec3 vDirection;
in vec2 vRidge;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uHillColor;
uniform vec3 uHazeColor;
out vec4 fragColor;
void main()
{
    vec3 dir = normalize(vDirection);
    vec3 color = vColor;
    float toSun = max(dot(dir, uSunDirection), 0.0);
    float t4 = toSun * toSun * toSun * toSun;
    color += uSunColor * (t4 * t4 * t4 * 0.18 + smoothstep(0.9993, 0.9996, toSun) * 1.5);
    if (dir.y < vRidge.x) {
        color = mix(uHazeColor, uHillColor, 0.35);
    }
    if (dir.y < vRidge.y) {
        color = mix(uHazeColor, uHillColor, 0.6);
    }
    fragColor = vec4(color, 1.0);
}
)";

// Contact shadows: a soft disc on each quad, darkest in the middle, fogged
// away with distance like the meshes around it.
const char* const Shaders::blobVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
out vec2 vCorner;
out float vStrength;
void main()
{
    vCorner = aCorner.xy;
    vStrength = aCorner.z * fogVisibility(length(aPosition - uCameraPosition));
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const Shaders::blobFragment = R"(
in vec2 vCorner;
in float vStrength;
out vec4 fragColor;
void main()
{
    float r = dot(vCorner, vCorner);
    fragColor = vec4(0.0, 0.0, 0.0, vStrength * (1.0 - smoothstep(0.15, 1.0, r)));
}
)";

// Particles and decals: a soft round spot in each quad, unlit, so that a
// flash or a splash reads the same in shade and in sun.
const char* const Shaders::effectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv * 2.0 - 1.0;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const Shaders::effectFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main()
{
    float edge = 1.0 - smoothstep(0.55, 1.0, length(vUv));
    if (edge <= 0.0) {
        discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

const char* const Shaders::uiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

const char* const Shaders::uiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main()
{
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

} // namespace eng
