#include "platform/engine/render/Shaders.h"

namespace eng {

const char* const Shaders::meshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
void main()
{
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Lambert lighting with an ambient floor: one sun, a few point and spot
// lights (a spot's cone cosine in colour.w; below -1.5 it is a point light),
// then fog by distance (mode in uFog.w: 0 none, 1 exponential squared, 2 linear).
const char* const Shaders::meshFragment = R"(
const int kMaxPointLights = 8;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPosition[kMaxPointLights];
uniform vec4 uPointColor[kMaxPointLights];
uniform vec3 uPointDirection[kMaxPointLights];
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec4 uFog;
out vec4 fragColor;
void main()
{
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient + uSunColor * max(dot(n, uSunDirection), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 toLight = uPointPosition[i].xyz - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fall = clamp(1.0 - d / uPointPosition[i].w, 0.0, 1.0);
        float cone = uPointColor[i].w;
        float spot = cone < -1.5 ? 1.0 : smoothstep(cone, cone + 0.05, dot(-l, uPointDirection[i]));
        light += uPointColor[i].rgb * max(dot(n, l), 0.0) * fall * fall * spot;
    }
    vec3 color = uColor.rgb * light;
    float dist = length(vWorld - uCameraPosition);
    float visible = 1.0;
    if (uFog.w > 1.5) {
        visible = clamp((uFog.z - dist) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
    } else if (uFog.w > 0.5) {
        float f = uFog.x * dist;
        visible = exp(-f * f);
    }
    fragColor = vec4(mix(uFogColor, color, visible), uColor.a);
}
)";

// One triangle over the whole picture; each pixel looks up its view direction.
const char* const Shaders::skyVertex = R"(
out vec2 vNdc;
void main()
{
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const Shaders::skyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main()
{
    vec4 p = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w);
    float up = clamp(dir.y, 0.0, 1.0);
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, sqrt(up)), 1.0);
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
