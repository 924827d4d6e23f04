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
#ifdef SHAPE
// A shape's faces are flat and the sun is far: its light on a face is the same at every
// vertex, so it is worked out here, once a vertex instead of once a pixel.
uniform vec3 uEye;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec3 vAmbient;
out vec3 vSun;
out float vBias;
#endif
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightPos;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(iN0, iN1, iN2) * aNormal;
    vColor = vec4(iColor.rgb * iColor.rgb, iColor.a);  // the scene's colours are sRGB (gamma 2)
#ifdef SHAPE
    vec3 n = normalize(vNormal);
    if (dot(n, uEye - w.xyz) < 0.0) n = -n;  // shapes are seen from both sides
    float nl = max(dot(n, -uSunDir), 0.0);
    vAmbient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vSun = uSunColor * nl;
    vBias = max(0.004 * (1.0 - nl), 0.0015);
#endif
#ifdef TEXTURED
    vColor *= aColor;
    vUv = aUv;
    vTangent = vec4(mat3(iModel) * aTangent.xyz, aTangent.w);
#endif
    vLightPos = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// SHAPE adds up the per-vertex sun and ambient, while the other kinds shade per pixel. Points
// outside the shadow map count as lit. The shadow bias is 0.0015 for a face towards the sun and
// grows to 0.004 at a grazing angle. A light fades with the square of the remaining range: at half
// its range a quarter is left. toneMap scales all three channels by one factor, which keeps the
// hue: a brightest channel of 1.0 becomes about 0.945, and none passes 1.0. The bias and the tone
// curve are each written out twice, so change both places together.
const char* kLitFragment = R"(
#ifdef SHAPE
in vec3 vAmbient;
in vec3 vSun;
in float vBias;
#endif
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
#ifdef MASKED
uniform float uAlphaCutoff;
#endif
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

// One look-up: the map filters linearly with comparison on, so the hardware takes the 2 x 2
// texels around the point and blends their tests.
float sunShadow(float bias) {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    return texture(uShadow, vec3(p.xy, p.z - bias));
}

float groundDetail(vec2 p) {
    vec2 square = floor(p / 4.0);
    float checker = mod(square.x + square.y, 2.0);
    vec2 cell = floor(p);
    float grain = fract((cell.x * 0.618034 + cell.y * 0.414214) * (cell.x * 0.31831 + cell.y * 0.730551 + 0.5));
    return 0.94 + 0.05 * checker + 0.04 * grain;
}

// Lambert diffuse and a normalised Blinn-Phong highlight standing in for GGX (its exponent
// from the roughness), with Schlick's Fresnel: cheap enough for a software rasteriser.
// `power` and `f0` depend on the surface only, so they are worked out once per pixel.
vec3 shade(vec3 n, vec3 v, vec3 l, vec3 diffuse, vec3 f0, float power) {
    float nl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float x = 1.0 - max(dot(h, v), 0.0);
    float x2 = x * x;
    vec3 fresnel = f0 + (1.0 - f0) * (x2 * x2 * x);
    float highlight = (power + 8.0) * 0.0099 * exp2(power * log2(max(dot(n, h), 1e-4)));
    return (diffuse + fresnel * highlight) * nl;
}

#if LIGHTS > 0
// The direction to light i from here, and how much of it reaches here.
float lightReach(int i, out vec3 L) {
    L = uLightPos[i].xyz - vWorld;
    float d = length(L);
    L /= max(d, 1e-4);
    float att = clamp(1.0 - d / uLightPos[i].w, 0.0, 1.0);
    att *= att;
    if (uLightDir[i].w > 0.5) att *= smoothstep(0.82, 0.91, dot(-L, uLightDir[i].xyz));
    return att;
}
#endif

vec3 toneMap(vec3 c) {
    float m = max(max(c.r, c.g), c.b);
    if (m <= 0.85) return c;
    return c * ((0.85 + 0.15 * (1.0 - exp(-(m - 0.85) / 0.15))) / m);
}

void main() {
    vec3 toEye = uEye - vWorld;
    float dist = length(toEye);
    // The pattern's contrast was set on screen colours: twice it in linear light reads the same.
    float detail = uDetail > 0.5 ? 1.0 + 2.0 * (groundDetail(vWorld.xz) - 1.0) : 1.0;
#ifdef SHAPE
    // A face turned from the sun needs no look-up in its shadow map.
    vec3 sun = vSun.r + vSun.g + vSun.b > 0.0 ? vSun * sunShadow(vBias) : vec3(0.0);
    vec3 light = vColor.rgb * detail * (vAmbient + sun);
#if LIGHTS > 0
    vec3 n = normalize(vNormal);
    if (dot(n, toEye) < 0.0) n = -n;
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 L;
        float att = lightReach(i, L);
        light += vColor.rgb * detail * uLightColor[i] * max(dot(n, L), 0.0) * att;
    }
#endif
    vec3 c = sqrt(toneMap(light + uEmission));
    fragColor = vec4(mix(c, uFogColor, fogAmount(dist)), vColor.a);
#else
    vec3 n = normalize(vNormal);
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
#ifdef MASKED
    if (base.a < uAlphaCutoff) discard;
#endif
    vec3 albedo = base.rgb * detail;
    float a = max(rough * rough, 0.03);
    float power = 2.0 / (a * a) - 2.0;
    vec3 f0 = mix(vec3(0.04), albedo, metal);
    vec3 diffuse = albedo * (1.0 - metal);
    vec3 light = albedo * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    light += uSunColor * shade(n, v, -uSunDir, diffuse, f0, power) * sunShadow(max(0.004 * (1.0 - dot(n, -uSunDir)), 0.0015));
#if LIGHTS > 0
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 L;
        float att = lightReach(i, L);
        light += uLightColor[i] * shade(n, v, L, diffuse, f0, power) * att;
    }
#endif
    vec3 c = sqrt(toneMap(light + uEmission + emissive));
    // The fog mixes on screen colours, as the levels' densities were set against.
    fragColor = vec4(mix(c, uFogColor, fogAmount(dist)), base.a);
#endif
}
)";

// Uses the lit program's locations 0, 2 and 9, so the same vertex arrays draw with either program.
// The colour is not squared here, because the fragment stage takes no square root: it reaches the
// screen as authored.
const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
layout(location = 9) in vec4 iColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = iColor; gl_Position = uViewProj * iModel * vec4(aPos, 1.0); }
)";

// Passes the instance's colour and alpha straight through, with no fog, tone curve or material
// factor.
const char* kFlatFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Reads only the position and the model matrix, at the lit program's locations. uLightViewProj has
// to be the same matrix the lit program gets, and the position is worked out in the same way.
// Otherwise the depths stored here and the ones compared in sunShadow would belong to different
// points.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in mat4 iModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * iModel * vec4(aPos, 1.0); }
)";

// Empty on purpose: the depth comes from gl_Position, and no colour output is declared.
const char* kDepthFragment = R"(
void main() {}
)";

// A triangle over the whole viewport at the far plane: drawn after the opaque world with the
// depth test on, it fills only the pixels nothing covered.
// The view ray is worked out at the corners and interpolated: a ray's direction varies
// linearly across the screen, so only its length needs a pixel's attention.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vRay;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vec4 near = uInverseViewProj * vec4(p, -1.0, 1.0);
    vRay = far.xyz / far.w - near.xyz / near.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The interpolated ray is not of unit length, so it is normalised here before its height is used.
// Rays below the horizon clamp to 0 and show the plain horizon colour. The square root makes the
// sky deepen fast near the horizon: at a height of 0.25 the mix is already half zenith. The last
// steps repeat the lit shader's tone curve and square root. They must stay equal to it, or fogged
// ground and sky would no longer meet in the same colour.
const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uHorizon;  // linear
uniform vec3 uZenith;
out vec4 fragColor;
void main() {
    float up = clamp(vRay.y * inversesqrt(dot(vRay, vRay)), 0.0, 1.0);
    vec3 c = mix(uHorizon, uZenith, sqrt(up));
    float m = max(max(c.r, c.g), c.b);
    if (m > 0.85) c *= (0.85 + 0.15 * (1.0 - exp(-(m - 0.85) / 0.15))) / m;
    fragColor = vec4(sqrt(c), 1.0);
}
)";

// GLSL wants #version before everything else but comments and white space, and the defines must
// stand before the #if lines that test them. That is why the shader bodies carry no version line
// of their own.
std::string source(const std::string& defines, const char* body) { return "#version 330 core\n" + defines + body; }

}  // namespace

// Finds or builds the program for one light count and surface. Building leaves the new program
// current but a cached one is returned as it is, so the caller still has to call use(). The
// reference stays good as long as this object lives, since a filled slot is not replaced.
GlProgram& LitPrograms::lit(std::size_t lights, Surface surface) {
    // More lights than kMaxLights get the largest program, since a higher count would index past
    // the end of lit_. The caller must likewise upload no more than kMaxLights lights.
    lights = std::min(lights, kMaxLights);
    const int kind = static_cast<int>(surface);
    // Four slots per light count, one for each surface: 2 lights with Masked is 2 * 4 + 3 = slot
    // 11. A fifth Surface needs the 4 changed here and in the array's size.
    auto& slot = lit_[lights * 4 + static_cast<std::size_t>(kind)];
    if (!slot) {
        // Both tables are indexed by Surface's value, so their order must follow the enum's. Plain
        // defines nothing and takes the shader's #else branches. Masked defines TEXTURED as well,
        // since its cut-off tests the alpha after the base texture is multiplied in.
        static const char* kDefines[] = {"#define SHAPE\n", "", "#define TEXTURED\n", "#define TEXTURED\n#define MASKED\n"};
        static const char* kNames[] = {", shape)", ")", ", textured)", ", textured, masked)"};
        // LIGHTS is defined even when it is 0, because the shaders test it with #if and use it as
        // an array size. Each define ends its own line, as the preprocessor requires.
        const std::string defines = "#define LIGHTS " + std::to_string(lights) + "\n" + kDefines[kind];
        const std::string vs = source(defines, kLitVertex), fs = source(defines, kLitFragment);
        // The name only serves the error text, for example "lit (2 lights, textured, masked)".
        // When compiling or linking throws, the slot stays empty and the next call tries again.
        slot = std::make_unique<GlProgram>("lit (" + std::to_string(lights) + " lights" + kNames[kind], vs.c_str(), fs.c_str());
        // glUniform writes to the current program, so this comes before the set() calls. Sampler
        // units are stored in the program, so setting them once after the build is enough.
        slot->use();
        slot->set("uShadow", static_cast<int>(kShadowUnit));
        // Only the kinds that define TEXTURED declare these four samplers.
        if (surface == Surface::Textured || surface == Surface::Masked) {
            slot->set("uBaseTex", static_cast<int>(kBaseUnit));
            slot->set("uMetalRoughTex", static_cast<int>(kMetalRoughUnit));
            slot->set("uNormalTex", static_cast<int>(kNormalUnit));
            slot->set("uEmissiveTex", static_cast<int>(kEmissiveUnit));
        }
    }
    return *slot;
}

GlProgram& LitPrograms::flat() {
    // The temporary strings live until the end of the whole expression, so the c_str() pointers
    // hold while the constructor compiles them.
    if (!flat_) flat_ = std::make_unique<GlProgram>("flat", source("", kFlatVertex).c_str(), source("", kFlatFragment).c_str());
    return *flat_;
}

GlProgram& LitPrograms::depth() {
    // Built without defines, so one program serves every surface and light count in the shadow
    // pass.
    if (!depth_) depth_ = std::make_unique<GlProgram>("shadow depth", source("", kDepthVertex).c_str(), source("", kDepthFragment).c_str());
    return *depth_;
}

GlProgram& LitPrograms::sky() {
    // Takes no vertex attributes: three vertices, placed by gl_VertexID, make the triangle. Its
    // depth is exactly 1.0, so over a buffer cleared to 1.0 the depth test must accept equal
    // values, or no sky appears.
    if (!sky_) sky_ = std::make_unique<GlProgram>("sky", source("", kSkyVertex).c_str(), source("", kSkyFragment).c_str());
    return *sky_;
}

}  // namespace frontend
