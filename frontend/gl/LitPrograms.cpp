// The lit, flat, depth and sky programs (see the header).
#include "frontend/gl/LitPrograms.hpp"

#include <string>

namespace frontend {
namespace {

// Vertex attributes: 0 position, 1 normal, 2-5 the instance's model matrix, 6-8 its normal
// matrix, 9 its colour; a model's primitives add 10 uv, 11 tangent, 12 vertex colour.
const char* kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;
layout(location = 6) in vec3 iN0;
layout(location = 7) in vec3 iN1;
layout(location = 8) in vec3 iN2;
layout(location = 9) in vec4 iColor;
#ifdef TEXTURED
layout(location = 10) in vec2 aUv;
layout(location = 11) in vec4 aTangent;
layout(location = 12) in vec4 aColor;
out vec2 vUv;
out vec4 vTangent;
#endif
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightPos;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iN0, iN1, iN2) * aNormal;
    vColor = vec4(pow(iColor.rgb, vec3(2.2)), iColor.a);  // the scene's colours are sRGB
#ifdef TEXTURED
    vColor *= aColor;
    vUv = aUv;
    vTangent = vec4(mat3(iModel) * aTangent.xyz, aTangent.w);
#endif
    vLightPos = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightPos;
#ifdef TEXTURED
in vec2 vUv;
in vec4 vTangent;
uniform sampler2D uBaseTex;
uniform sampler2D uMetalRoughTex;
uniform sampler2D uNormalTex;
uniform sampler2D uEmissiveTex;
uniform float uNormalScale;
#endif
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uEmission;       // the scene material's glow, linear
uniform float uDetail;        // 1 on a "_DETAIL" material
uniform vec4 uBaseColor;      // glTF factors, linear (white for the shapes)
uniform float uMetallic;
uniform float uRoughness;
uniform vec3 uEmissive;
uniform float uAlphaCutoff;   // below 0: no cut-off
#if LIGHTS > 0
uniform vec4 uLightPos[LIGHTS];    // xyz position, w range
uniform vec4 uLightDir[LIGHTS];    // xyz direction, w 1 for a spot
uniform vec3 uLightColor[LIGHTS];  // colour x intensity, linear
#endif
uniform sampler2DShadow uShadow;
uniform vec3 uFogColor;    // sRGB
uniform float uFogDensity;
out vec4 fragColor;

float fogAmount(float d) { float x = uFogDensity * d; return 1.0 - exp(-x * x); }

// 2 x 2 look-ups half a texel apart: the map filters linearly with comparison on, so each
// look-up is the hardware's blend of the tests of the 2 x 2 texels around it, and together they
// soften the edge over 3 x 3 texels.
float sunShadow(vec3 n) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    float bias = max(0.004 * (1.0 - dot(n, -uSunDir)), 0.0015);
    vec2 h = 0.5 / vec2(textureSize(uShadow, 0));
    float z = p.z - bias;
    return 0.25 * (texture(uShadow, vec3(p.xy + vec2(-h.x, -h.y), z)) + texture(uShadow, vec3(p.xy + vec2(h.x, -h.y), z)) +
                   texture(uShadow, vec3(p.xy + vec2(-h.x, h.y), z)) + texture(uShadow, vec3(p.xy + h, z)));
}

float groundDetail(vec2 p) {
    vec2 square = floor(p / 4.0);
    float checker = mod(square.x + square.y, 2.0);
    float grain = fract(sin(dot(floor(p), vec2(12.9898, 78.233))) * 43758.5453);
    return 0.94 + 0.05 * checker + 0.04 * grain;
}

// Lambert diffuse and a normalised Blinn-Phong highlight standing in for GGX (its exponent
// from the roughness), with Schlick's Fresnel: cheap enough for a software rasteriser.
vec3 shade(vec3 n, vec3 v, vec3 l, vec3 albedo, float metal, float rough) {
    float nl = max(dot(n, l), 0.0);
    if (nl <= 0.0) return vec3(0.0);
    vec3 h = normalize(l + v);
    float a = max(rough * rough, 0.03);
    float power = 2.0 / (a * a) - 2.0;
    vec3 f0 = mix(vec3(0.04), albedo, metal);
    vec3 fresnel = f0 + (1.0 - f0) * pow(1.0 - max(dot(h, v), 0.0), 5.0);
    float spec = (power + 8.0) / 25.13 * pow(max(dot(n, h), 0.0), power);
    return (albedo * (1.0 - metal) * (1.0 - fresnel) + fresnel * spec * 0.25) * nl;
}

vec3 toneMap(vec3 c) {
    float m = max(max(c.r, c.g), c.b);
    if (m <= 0.85) return c;
    return c * ((0.85 + 0.15 * (1.0 - exp(-(m - 0.85) / 0.15))) / m);
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    vec3 v = toEye / max(dist, 1e-4);
    if (dot(n, v) < 0.0) n = -n;  // shapes and double-sided parts are seen from both sides
    vec4 base = vColor * uBaseColor;
    float metal = uMetallic, rough = uRoughness;
    vec3 emissive = uEmissive;
#ifdef TEXTURED
    base *= texture(uBaseTex, vUv);
    vec4 mr = texture(uMetalRoughTex, vUv);
    rough *= mr.g;
    metal *= mr.b;
    emissive *= texture(uEmissiveTex, vUv).rgb;
    vec3 tn = texture(uNormalTex, vUv).xyz * 2.0 - 1.0;
    tn.xy *= uNormalScale;
    vec3 t = vTangent.xyz;
    vec3 b;
    if (dot(t, t) < 0.25) {
        // No tangents in the file: the frame from the screen-space change of position and uv.
        vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
        vec2 du1 = dFdx(vUv), du2 = dFdy(vUv);
        vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
        t = dp2perp * du1.x + dp1perp * du2.x;
        b = dp2perp * du1.y + dp1perp * du2.y;
        float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-12));
        t *= scale;
        b *= scale;
    } else {
        t = normalize(t - n * dot(n, t));
        b = cross(n, t) * vTangent.w;
    }
    n = normalize(t * tn.x + b * tn.y + n * tn.z);
#endif
    if (uAlphaCutoff >= 0.0 && base.a < uAlphaCutoff) discard;
    // The pattern's contrast was set on sRGB colours: 2.2 times it in linear light reads the same.
    vec3 albedo = uDetail > 0.5 ? base.rgb * (1.0 + 2.2 * (groundDetail(vWorld.xz) - 1.0)) : base.rgb;
    vec3 light = albedo * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    light += uSunColor * shade(n, v, -uSunDir, albedo, metal, rough) * sunShadow(n);
#if LIGHTS > 0
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 L = uLightPos[i].xyz - vWorld;
        float d = length(L);
        L /= max(d, 1e-4);
        float att = clamp(1.0 - d / uLightPos[i].w, 0.0, 1.0);
        att *= att;
        if (uLightDir[i].w > 0.5) att *= smoothstep(0.82, 0.91, dot(-L, uLightDir[i].xyz));
        light += uLightColor[i] * shade(n, v, L, albedo, metal, rough) * att;
    }
#endif
    vec3 c = pow(toneMap(light + uEmission + emissive), vec3(1.0 / 2.2));
    // The fog mixes on screen colours, as the levels' densities were set against.
    fragColor = vec4(mix(c, uFogColor, fogAmount(dist)), base.a);
}
)";

const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = iColor; gl_Position = uViewProj * iModel * vec4(aPos, 1.0); }
)";

const char* kFlatFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPos, 1.0); }
)";

const char* kDepthFragment = R"(
void main() {}
)";

// A triangle over the whole viewport at the far plane: drawn after the opaque world with the
// depth test on, it fills only the pixels nothing covered.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uHorizon;  // linear
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    vec3 c = mix(uHorizon, uZenith, pow(clamp(dir.y, 0.0, 1.0), 0.55));
    float m = max(max(c.r, c.g), c.b);
    if (m > 0.85) c *= (0.85 + 0.15 * (1.0 - exp(-(m - 0.85) / 0.15))) / m;
    fragColor = vec4(pow(c, vec3(1.0 / 2.2)), 1.0);
}
)";

std::string source(const std::string& defines, const char* body) { return "#version 330 core\n" + defines + body; }

}  // namespace

GlProgram& LitPrograms::lit(std::size_t lights, Surface surface) {
    lights = std::min(lights, kMaxLights);
    auto& slot = lit_[lights * 2 + (surface == Surface::Textured ? 1 : 0)];
    if (!slot) {
        const std::string defines = "#define LIGHTS " + std::to_string(lights) + "\n" + (surface == Surface::Textured ? "#define TEXTURED\n" : "");
        const std::string vs = source(defines, kLitVertex), fs = source(defines, kLitFragment);
        slot = std::make_unique<GlProgram>("lit (" + std::to_string(lights) + " lights" + (surface == Surface::Textured ? ", textured)" : ")"),
                                           vs.c_str(), fs.c_str());
        slot->use();
        slot->set("uShadow", static_cast<int>(kShadowUnit));
        if (surface == Surface::Textured) {
            slot->set("uBaseTex", static_cast<int>(kBaseUnit));
            slot->set("uMetalRoughTex", static_cast<int>(kMetalRoughUnit));
            slot->set("uNormalTex", static_cast<int>(kNormalUnit));
            slot->set("uEmissiveTex", static_cast<int>(kEmissiveUnit));
        }
    }
    return *slot;
}

GlProgram& LitPrograms::flat() {
    if (!flat_) flat_ = std::make_unique<GlProgram>("flat", source("", kFlatVertex).c_str(), source("", kFlatFragment).c_str());
    return *flat_;
}

GlProgram& LitPrograms::depth() {
    if (!depth_) depth_ = std::make_unique<GlProgram>("shadow depth", source("", kDepthVertex).c_str(), source("", kDepthFragment).c_str());
    return *depth_;
}

GlProgram& LitPrograms::sky() {
    if (!sky_) sky_ = std::make_unique<GlProgram>("sky", source("", kSkyVertex).c_str(), source("", kSkyFragment).c_str());
    return *sky_;
}

}  // namespace frontend
