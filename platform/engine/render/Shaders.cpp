#include "platform/engine/render/Shaders.h"

namespace eng {

// Lighting and fog are worked out per vertex: the meshes are low-poly, and a
// software GPU or a phone has far more pixels to fill than vertices to light.
// Lambert lighting with an ambient floor: one sun, a few point and spot
// lights (a spot's cone cosine in colour.w; below -1.5 it is a point light),
// then fog by distance (mode in uFog.w: 0 none, 1 exponential squared, 2 linear).
// Each copy of a mesh brings its placement, normal matrix and colour as
// instance attributes, so that a hundred trees are one draw call.
const char* const Shaders::meshVertex = R"(
const int kMaxPointLights = 8;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in mat3 iNormalMatrix;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPosition[kMaxPointLights];
uniform vec4 uPointColor[kMaxPointLights];
uniform vec3 uPointDirection[kMaxPointLights];
uniform vec3 uCameraPosition;
uniform vec4 uFog;
out vec3 vColor;
out float vVisible;
out float vAlpha;
void main()
{
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormalMatrix * aNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i].xyz - world.xyz;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fall = clamp(1.0 - d / uPointPosition[i].w, 0.0, 1.0);
        float cone = uPointColor[i].w;
        float spot = cone < -1.5 ? 1.0 : smoothstep(cone, cone + 0.05, dot(-l, uPointDirection[i]));
        light += uPointColor[i].rgb * max(dot(n, l), 0.0) * fall * fall * spot;
    }
    vColor = iColor.rgb * light;
    vAlpha = iColor.a;
    float dist = length(world.xyz - uCameraPosition);
    vVisible = 1.0;
    if (uFog.w > 1.5) {
        vVisible = clamp((uFog.z - dist) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
    } else if (uFog.w > 0.5) {
        float f = uFog.x * dist;
        vVisible = exp(-f * f);
    }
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

// A grid over the whole picture; each corner looks up its view direction,
// and the colours between are blended by the rasteriser.
const char* const Shaders::skyVertex = R"(
const int kColumns = 16;
const int kRows = 16;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec3 vColor;
void main()
{
    int cell = gl_VertexID / 6;
    int corner = gl_VertexID - cell * 6;
    int cx = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int cy = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    vec2 ndc = vec2(float(cell - (cell / kColumns) * kColumns + cx) / float(kColumns),
                    float(cell / kColumns + cy) / float(kRows)) * 2.0 - 1.0;
    vec4 p = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w);
    vColor = mix(uSkyHorizon, uSkyTop, sqrt(clamp(dir.y, 0.0, 1.0)));
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

const char* const Shaders::skyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main()
{
    fragColor = vec4(vColor, 1.0);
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
