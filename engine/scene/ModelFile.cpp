// Reading a .glb into eng::Model (see the header). glTF is right-handed and the engine
// left-handed: both have y up and the asset's front along +z, so x is mirrored (glTF's -x, the
// asset's right side, is the engine's +x) and each triangle's winding is turned back, so for
// every triangle (a, b, c) glm's cross (b - a) x (c - a) still points out of its front, as it
// did in the file.
#include "engine/scene/ModelFile.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include "engine/scene/GlbChunks.hpp"

namespace eng {
namespace {

using nlohmann::json;

// Being [[noreturn]], it can end a function that returns a value. The message carries no file
// name; readModel() puts the label in front.
[[noreturn]] void fail(const std::string& what) { throw ModelFileError(what); }

std::string item(const char* kind, std::size_t i, const std::string& name = {}) {
    return std::string(kind) + " " + std::to_string(i) + (name.empty() ? "" : " '" + name + "'");
}

// --- the document's storage, checked before tinygltf reads it ---------------------------------
// A non-negative integer member; `fallback` when it is left out and not required.
std::uint64_t count(const json& o, const char* key, const std::string& where, bool required, std::uint64_t fallback = 0) {
    auto it = o.find(key);
    if (it == o.end()) {
        if (required) fail(where + ": no \"" + key + "\"");
        return fallback;
    }
    // The parser keeps -1 as a signed number and 2.0 as a float, so both are refused here and the
    // size comparisons that follow work on unsigned values alone.
    if (!it->is_number_unsigned()) fail(where + ": \"" + key + "\" must be a whole number of 0 or more");
    return it->get<std::uint64_t>();
}

const json& list(const json& doc, const char* key) {
    // Static, because a reference to it is returned: a key left out reads as an empty list, and
    // callers loop over it without a case of their own.
    static const json none = json::array();
    auto it = doc.find(key);
    if (it == doc.end()) return none;
    if (!it->is_array()) fail(std::string("\"") + key + "\" must be an array");
    return *it;
}

// Buffers live in the BIN chunk and nowhere else; every view lies inside its buffer; every
// image is a view. So no pointer tinygltf or the copying below takes can leave the file.
void checkStorage(const json& doc, std::size_t binSize) {
    const auto asset = doc.find("asset");
    const json* version = asset != doc.end() && asset->is_object() && asset->contains("version") ? &(*asset)["version"] : nullptr;
    if (!version || !version->is_string()) fail("no asset.version");
    // rfind() at position 0 only tests the start: "2.0" and "2.1" pass, "20.0" and "1.0" do not.
    if (version->get_ref<const std::string&>().rfind("2.", 0) != 0)
        fail("asset.version '" + version->get<std::string>() + "', only glTF 2 is read");
    const json& buffers = list(doc, "buffers");
    std::vector<std::uint64_t> bufferSize;
    for (std::size_t i = 0; i < buffers.size(); ++i) {
        const json& b = buffers[i];
        const std::string where = item("buffer", i);
        if (!b.is_object()) fail(where + ": must be an object");
        if (b.contains("uri")) fail(where + ": has a uri; a model keeps its data in its own BIN chunk, no other file is read");
        // With this test `bufferSize` ends up with one entry at most, so a view can only name
        // buffer 0.
        if (i > 0) fail(where + ": only buffer 0, the BIN chunk, is read");
        const std::uint64_t length = count(b, "byteLength", where, true);
        // The buffer may be shorter than the chunk, which is padded to a multiple of four bytes,
        // but not longer.
        if (length > binSize) fail(where + ": " + std::to_string(length) + " bytes, the BIN chunk holds " + std::to_string(binSize));
        bufferSize.push_back(length);
    }
    const json& views = list(doc, "bufferViews");
    for (std::size_t i = 0; i < views.size(); ++i) {
        const json& v = views[i];
        const std::string where = item("buffer view", i);
        if (!v.is_object()) fail(where + ": must be an object");
        const std::uint64_t buffer = count(v, "buffer", where, true);
        if (buffer >= bufferSize.size()) fail(where + ": no buffer " + std::to_string(buffer));
        const std::uint64_t offset = count(v, "byteOffset", where, false);
        const std::uint64_t length = count(v, "byteLength", where, true);
        if (length == 0) fail(where + ": byteLength 0");
        // Compares without adding, since offset + length could wrap around. In a buffer of 100
        // bytes, offset 90 leaves 10, so a length of 20 fails. The first test keeps the
        // subtraction from wrapping below zero.
        if (offset > bufferSize[buffer] || length > bufferSize[buffer] - offset)
            fail(where + ": bytes " + std::to_string(offset) + " + " + std::to_string(length) + " reach past its buffer's " +
                 std::to_string(bufferSize[buffer]));
        if (v.contains("byteStride")) {
            const std::uint64_t stride = count(v, "byteStride", where, true);
            if (stride < 4 || stride > 252 || stride % 4 != 0) fail(where + ": byteStride must be 4 ... 252, a multiple of 4");
        }
    }
    const json& images = list(doc, "images");
    for (std::size_t i = 0; i < images.size(); ++i) {
        const json& im = images[i];
        const std::string where = item("image", i);
        if (!im.is_object()) fail(where + ": must be an object");
        if (im.contains("uri")) fail(where + ": has a uri; a model's images are stored in the file itself");
        if (count(im, "bufferView", where, true) >= views.size()) fail(where + ": no such buffer view");
    }
}

// --- tinygltf, held to the bytes it is given ---------------------------------------------------
bool noFile(const std::string&, void*) { return false; }
std::string samePath(const std::string& path, void*) { return path; }
bool readNoFile(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += "no file is read ('" + path + "')\n";
    return false;
}
bool writeNoFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// Keeps an image's bytes as stored; the front end decodes them with the project's stb.
bool keepEncoded(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes, int size,
                 void*) {
    // An empty image is let through with no bytes, and readImage() refuses it later with its
    // number in the message. as_is marks the data as still encoded, not pixels.
    if (size > 0) image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

// --- accessors -------------------------------------------------------------------------------
// One accessor's elements inside its (already checked) view.
struct Elements {
    // Points into the tinygltf model's buffer, so an Elements must not outlive that model.
    const std::uint8_t* base = nullptr;
    std::size_t count = 0, stride = 0;
    int components = 0, componentType = 0;
    bool normalized = false;

    // Gives any supported component as a float. `i` must be below `count` and `c` below
    // `components`; neither is tested here. Normalized integers map to 0 ... 1 or -1 ... 1, so an
    // unsigned byte 51 gives 0.2; without the flag it gives 51.
    float component(std::size_t i, int c) const {
        const std::uint8_t* p = base + i * stride;
        switch (componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
            float f;
            // memcpy, because nothing here guarantees that `p` is aligned for a float.
            std::memcpy(&f, p + 4 * c, 4);
            // A NaN or infinity would spread into bounds and normals, so it reads as 0.
            return std::isfinite(f) ? f : 0.0f;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[c] / (normalized ? 255.0f : 1.0f);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            const float v = static_cast<float>(static_cast<std::int8_t>(p[c]));
            // Signed bytes reach one further down than up: -128 / 127 is about -1.008 and is held
            // at -1.
            return normalized ? std::max(v / 127.0f, -1.0f) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            std::uint16_t v;
            std::memcpy(&v, p + 2 * c, 2);
            return v / (normalized ? 65535.0f : 1.0f);
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            std::int16_t v;
            std::memcpy(&v, p + 2 * c, 2);
            return normalized ? std::max(v / 32767.0f, -1.0f) : static_cast<float>(v);
        }
        default: return 0.0f;
        }
    }
    // Types other than the two short ones are read as four bytes, so the caller must make sure
    // first that the type is an unsigned integer, as readPrimitive() does.
    std::uint32_t index(std::size_t i) const {
        const std::uint8_t* p = base + i * stride;
        if (componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return p[0];
        if (componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
            std::uint16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
};

int componentSize(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

// The 0 for other types is in no attribute's list of allowed counts, so elements() refuses them.
int componentsOf(int type) {
    switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    default: return 0;  // matrices carry nothing a mesh draws
    }
}

// The accessor's elements; `componentCounts` lists the element sizes the attribute may have.
Elements elements(const tinygltf::Model& gm, int accessor, std::initializer_list<int> componentCounts, const std::string& where) {
    // Turns an accessor number into a checked pointer, count and stride. Once this returns, every
    // element below `count` lies inside the buffer, which is what component() and index() rely on.
    if (accessor < 0 || static_cast<std::size_t>(accessor) >= gm.accessors.size()) fail(where + ": no accessor " + std::to_string(accessor));
    const tinygltf::Accessor& a = gm.accessors[static_cast<std::size_t>(accessor)];
    const std::string at = where + " (" + item("accessor", static_cast<std::size_t>(accessor)) + ")";
    if (a.sparse.isSparse) fail(at + ": sparse accessors are not read");
    if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= gm.bufferViews.size()) fail(at + ": no buffer view");
    const tinygltf::BufferView& view = gm.bufferViews[static_cast<std::size_t>(a.bufferView)];
    const std::vector<unsigned char>& data = gm.buffers.at(static_cast<std::size_t>(view.buffer)).data;
    Elements e;
    e.components = componentsOf(a.type);
    e.componentType = a.componentType;
    e.normalized = a.normalized;
    const int size = componentSize(a.componentType);
    if (size == 0 || std::find(componentCounts.begin(), componentCounts.end(), e.components) == componentCounts.end())
        fail(at + ": the element type does not fit this attribute");
    const std::size_t element = static_cast<std::size_t>(size * e.components);
    // A view without a stride holds its elements back to back: three floats take 12 bytes.
    e.stride = view.byteStride ? view.byteStride : element;
    e.count = a.count;
    // Zero must be ruled out first, as count - 1 below would wrap. The last element needs its own
    // size, not a whole stride: 3 elements of 12 bytes at stride 16 take 2 * 16 + 12 = 44 bytes,
    // not 48.
    if (e.count == 0) fail(at + ": no elements");
    if (e.stride < element) fail(at + ": its view's stride is shorter than one element");
    // count <= view length keeps every product below in range.
    if (e.count > view.byteLength || a.byteOffset > view.byteLength ||
        (e.count - 1) * e.stride + element > view.byteLength - a.byteOffset)
        fail(at + ": " + std::to_string(e.count) + " elements reach past its buffer view");
    if (view.byteOffset + view.byteLength > data.size()) fail(at + ": its buffer view reaches past the buffer");
    e.base = data.data() + view.byteOffset + a.byteOffset;
    return e;
}

// --- meshes ----------------------------------------------------------------------------------
glm::vec3 mirrored(glm::vec3 v) { return {-v.x, v.y, v.z}; }

// Unrolls each triangle mode into a plain list of three indices per triangle and keeps the file's
// winding; the turn for the mirror comes later, in readPrimitive().
std::vector<std::uint32_t> triangleList(const tinygltf::Primitive& p, std::vector<std::uint32_t> in, const std::string& where) {
    std::vector<std::uint32_t> out;
    switch (p.mode) {
    case -1:
    case TINYGLTF_MODE_TRIANGLES:
        if (in.size() % 3 != 0) fail(where + ": " + std::to_string(in.size()) + " indices do not make whole triangles");
        return in;
    // Every second triangle of a strip winds the other way, so those swap their first two: indices
    // 0 1 2 3 give (0, 1, 2) and (2, 1, 3). Fewer than three indices give no triangle, here and in
    // a fan.
    case TINYGLTF_MODE_TRIANGLE_STRIP:
        for (std::size_t i = 2; i < in.size(); ++i)
            if (i % 2 == 0) out.insert(out.end(), {in[i - 2], in[i - 1], in[i]});
            else out.insert(out.end(), {in[i - 1], in[i - 2], in[i]});
        return out;
    case TINYGLTF_MODE_TRIANGLE_FAN:
        for (std::size_t i = 2; i < in.size(); ++i) out.insert(out.end(), {in[0], in[i - 1], in[i]});
        return out;
    default: fail(where + ": mode " + std::to_string(p.mode) + " is points or lines; only triangles are drawn");
    }
}

// Adds each triangle's normal to its three corners, then normalizes the sums. The cross product
// keeps its length, twice the triangle's area, so large faces weigh more: a right triangle with
// legs of 2 counts four times as much as one with legs of 1. Shading is smoothed only where
// triangles share an index. The indices must already have their final winding.
void smoothNormals(ModelPrimitive& prim) {
    prim.normals.assign(prim.positions.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < prim.indices.size(); t += 3) {
        const std::uint32_t a = prim.indices[t], b = prim.indices[t + 1], c = prim.indices[t + 2];
        // After the mirror and the turned winding, glm's cross (b - a) x (c - a) is the front.
        const glm::vec3 n = glm::cross(prim.positions[b] - prim.positions[a], prim.positions[c] - prim.positions[a]);
        prim.normals[a] += n;
        prim.normals[b] += n;
        prim.normals[c] += n;
    }
    // A vertex that no triangle uses, or whose sum cancels out, has length 0, and normalize()
    // would divide by it; it gets straight up instead.
    for (glm::vec3& n : prim.normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : glm::vec3(0.0f, 1.0f, 0.0f);
}

// Positions come first, because their count is what the other attributes and the indices are
// measured against. The index steps keep a fixed order: check, unroll, turn, and only then smooth
// normals where the file has none.
ModelPrimitive readPrimitive(const tinygltf::Model& gm, const tinygltf::Primitive& p, const std::string& where) {
    ModelPrimitive out;
    auto attribute = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    const int position = attribute("POSITION");
    if (position < 0) fail(where + ": no POSITION");
    const Elements pos = elements(gm, position, {3}, where + " POSITION");
    if (pos.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) fail(where + " POSITION: must be floats");
    out.positions.resize(pos.count);
    for (std::size_t i = 0; i < pos.count; ++i) {
        out.positions[i] = mirrored({pos.component(i, 0), pos.component(i, 1), pos.component(i, 2)});
        out.bounds.add(out.positions[i]);
    }
    const std::size_t n = pos.count;
    // Readers use one vertex number for all attribute lists, so a list of another length is an
    // error; it is not cut or padded.
    auto sameCount = [&](const Elements& e, const char* name) {
        if (e.count != n) fail(where + " " + name + ": " + std::to_string(e.count) + " elements for " + std::to_string(n) + " positions");
    };
    if (const int a = attribute("NORMAL"); a >= 0) {
        const Elements e = elements(gm, a, {3}, where + " NORMAL");
        sameCount(e, "NORMAL");
        out.normals.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 v = mirrored({e.component(i, 0), e.component(i, 1), e.component(i, 2)});
            // Normalized again, since integer components are rounded; a zero vector has no
            // direction and becomes straight up.
            out.normals[i] = glm::length(v) > 0.0f ? glm::normalize(v) : glm::vec3(0.0f, 1.0f, 0.0f);
        }
    }
    if (const int a = attribute("TEXCOORD_0"); a >= 0) {
        const Elements e = elements(gm, a, {2}, where + " TEXCOORD_0");
        sameCount(e, "TEXCOORD_0");
        out.uvs.resize(n);
        for (std::size_t i = 0; i < n; ++i) out.uvs[i] = {e.component(i, 0), e.component(i, 1)};
    }
    if (const int a = attribute("TANGENT"); a >= 0) {
        const Elements e = elements(gm, a, {4}, where + " TANGENT");
        sameCount(e, "TANGENT");
        // A reflection reverses a cross product, so the sign in w has to change along with x: (1,
        // 0, 0, 1) is kept as (-1, 0, 0, -1). A w that is not below 0 counts as +1, so the result
        // is exactly 1 or -1.
        out.tangents.resize(n);
        // The mirror turns the bitangent's side over as well.
        for (std::size_t i = 0; i < n; ++i)
            out.tangents[i] = {-e.component(i, 0), e.component(i, 1), e.component(i, 2), e.component(i, 3) < 0.0f ? 1.0f : -1.0f};
    }
    if (const int a = attribute("COLOR_0"); a >= 0) {
        const Elements e = elements(gm, a, {3, 4}, where + " COLOR_0");
        sameCount(e, "COLOR_0");
        out.colors.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            out.colors[i] = {e.component(i, 0), e.component(i, 1), e.component(i, 2), e.components == 4 ? e.component(i, 3) : 1.0f};
    }

    std::vector<std::uint32_t> indices;
    if (p.indices >= 0) {
        const Elements e = elements(gm, p.indices, {1}, where + " indices");
        if (e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE && e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            e.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            fail(where + " indices: must be unsigned integers");
        indices.resize(e.count);
        for (std::size_t i = 0; i < e.count; ++i) {
            indices[i] = e.index(i);
            // smoothNormals() uses these indices on `positions` without a test of its own.
            if (indices[i] >= n)
                fail(where + " indices: index " + std::to_string(indices[i]) + " of " + std::to_string(n) + " positions");
        }
    } else {
        // Without an index list the vertices are taken in file order, 0 to n - 1, and go through
        // the same steps below.
        indices.resize(n);
        for (std::size_t i = 0; i < n; ++i) indices[i] = static_cast<std::uint32_t>(i);
    }
    out.indices = triangleList(p, std::move(indices), where);
    // Swapping the last two of each three turns the winding, (0, 1, 2) into (0, 2, 1), to make up
    // for the mirrored x. It needs the plain list, as strips and fans share indices between
    // triangles.
    for (std::size_t t = 0; t + 2 < out.indices.size(); t += 3) std::swap(out.indices[t + 1], out.indices[t + 2]);
    if (out.normals.empty()) smoothNormals(out);
    // A negative number passes and means the default material. Others index Model::materials,
    // which readModel() fills in the file's order.
    if (p.material >= 0 && static_cast<std::size_t>(p.material) >= gm.materials.size()) fail(where + ": no material " + std::to_string(p.material));
    out.material = p.material;
    return out;
}

// --- materials and images --------------------------------------------------------------------
TextureWrap wrapOf(int mode) {
    if (mode == TINYGLTF_TEXTURE_WRAP_CLAMP_TO_EDGE) return TextureWrap::Clamp;
    if (mode == TINYGLTF_TEXTURE_WRAP_MIRRORED_REPEAT) return TextureWrap::Mirror;
    return TextureWrap::Repeat;
}

// Follows a texture to its image and sampler and flattens the three into one ModelTexture, whose
// `image` indexes Model::images directly. A negative `index` means the material has no such
// texture, and the defaults are returned.
ModelTexture textureOf(const tinygltf::Model& gm, int index, const std::string& where) {
    ModelTexture t;
    if (index < 0) return t;
    if (static_cast<std::size_t>(index) >= gm.textures.size()) fail(where + ": no texture " + std::to_string(index));
    const tinygltf::Texture& tex = gm.textures[static_cast<std::size_t>(index)];
    if (tex.source < 0 || static_cast<std::size_t>(tex.source) >= gm.images.size()) fail(where + ": texture " + std::to_string(index) + " has no image");
    t.image = tex.source;
    if (tex.sampler >= 0) {
        if (static_cast<std::size_t>(tex.sampler) >= gm.samplers.size()) fail(where + ": no sampler " + std::to_string(tex.sampler));
        const tinygltf::Sampler& s = gm.samplers[static_cast<std::size_t>(tex.sampler)];
        t.wrapS = wrapOf(s.wrapS);
        t.wrapT = wrapOf(s.wrapT);
        t.nearest = s.magFilter == TINYGLTF_TEXTURE_FILTER_NEAREST;
        // Only the two filters that read a single level turn mipmaps off; a filter left unset
        // keeps them.
        t.mipmaps = s.minFilter != TINYGLTF_TEXTURE_FILTER_NEAREST && s.minFilter != TINYGLTF_TEXTURE_FILTER_LINEAR;
    }
    return t;
}

float finite(double v, float fallback) { return std::isfinite(v) ? static_cast<float>(v) : fallback; }

template <int N>
glm::vec<N, float> vectorOf(const std::vector<double>& v, glm::vec<N, float> fallback) {
    // A list of the wrong length, an empty one included, is replaced as a whole. In a list of the
    // right length only components that are not finite are replaced: (0.5, infinity, 1) with a
    // fallback of zeros gives (0.5, 0, 1).
    if (v.size() != N) return fallback;
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) out[i] = finite(v[static_cast<std::size_t>(i)], fallback[i]);
    return out;
}

// Factors outside their range are clamped and do not stop the load, whereas a texture number that
// leads nowhere or an unknown alphaMode fails the whole model.
ModelMaterial readMaterial(const tinygltf::Model& gm, const tinygltf::Material& m, const std::string& where) {
    ModelMaterial out;
    out.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    out.baseColor = glm::clamp(vectorOf<4>(pbr.baseColorFactor, glm::vec4(1.0f)), 0.0f, 1.0f);
    out.baseColorTexture = textureOf(gm, pbr.baseColorTexture.index, where);
    out.metallic = std::clamp(finite(pbr.metallicFactor, 1.0f), 0.0f, 1.0f);
    out.roughness = std::clamp(finite(pbr.roughnessFactor, 1.0f), 0.0f, 1.0f);
    out.metallicRoughnessTexture = textureOf(gm, pbr.metallicRoughnessTexture.index, where);
    out.normalTexture = textureOf(gm, m.normalTexture.index, where);
    out.normalScale = finite(m.normalTexture.scale, 1.0f);
    out.occlusionTexture = textureOf(gm, m.occlusionTexture.index, where);
    out.occlusionStrength = std::clamp(finite(m.occlusionTexture.strength, 1.0f), 0.0f, 1.0f);
    out.emissive = glm::max(vectorOf<3>(m.emissiveFactor, glm::vec3(0.0f)), 0.0f);
    if (auto ext = m.extensions.find("KHR_materials_emissive_strength"); ext != m.extensions.end() && ext->second.IsObject()) {
        const tinygltf::Value& s = ext->second.Get("emissiveStrength");
        // May lift the colour above 1: emissive (1, 0.5, 0) at strength 4 becomes (4, 2, 0). A
        // negative strength counts as 0, and a missing one leaves the colour alone.
        if (s.IsNumber()) out.emissive *= std::max(finite(s.GetNumberAsDouble(), 1.0f), 0.0f);
    }
    out.emissiveTexture = textureOf(gm, m.emissiveTexture.index, where);
    if (m.alphaMode == "MASK") out.alphaMode = AlphaMode::Mask;
    else if (m.alphaMode == "BLEND") out.alphaMode = AlphaMode::Blend;
    else if (m.alphaMode != "OPAQUE") fail(where + ": alphaMode '" + m.alphaMode + "'");
    out.alphaCutoff = finite(m.alphaCutoff, 0.5f);
    out.doubleSided = m.doubleSided;
    return out;
}

bool startsWith(const std::vector<unsigned char>& b, std::initializer_list<unsigned char> head) {
    // The length is tested first, as std::equal reads as many bytes of `b` as `head` has.
    return b.size() >= head.size() && std::equal(head.begin(), head.end(), b.begin());
}

ModelImage readImage(const tinygltf::Image& im, const std::string& where) {
    ModelImage out;
    out.name = im.name;
    out.mimeType = im.mimeType;
    // A declared type is taken at its word; only an image without one is recognised by its first
    // bytes.
    if (out.mimeType.empty()) {
        if (startsWith(im.image, {0x89, 'P', 'N', 'G'})) out.mimeType = "image/png";
        else if (startsWith(im.image, {0xFF, 0xD8, 0xFF})) out.mimeType = "image/jpeg";
    }
    if (out.mimeType != "image/png" && out.mimeType != "image/jpeg")
        fail(where + ": '" + out.mimeType + "'; images are PNG or JPEG");
    if (im.image.empty()) fail(where + ": no bytes");
    out.bytes.assign(im.image.begin(), im.image.end());
    return out;
}

// --- nodes -----------------------------------------------------------------------------------
glm::mat4 localOf(const tinygltf::Node& n) {
    glm::mat4 m(1.0f);
    if (n.matrix.size() == 16) {
        // glTF lists a matrix column by column, as glm stores it: element 12 is column 3, row 0,
        // the x of the translation. A component that is not finite falls back to the identity's.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m[c][r] = finite(n.matrix[static_cast<std::size_t>(c * 4 + r)], c == r ? 1.0f : 0.0f);
    } else {
        const glm::vec3 t = vectorOf<3>(n.translation, glm::vec3(0.0f));
        const glm::vec4 q = vectorOf<4>(n.rotation, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        const glm::vec3 s = vectorOf<3>(n.scale, glm::vec3(1.0f));
        // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
        glm::quat rot(q.w, q.x, q.y, q.z);
        // Off unit length the quaternion would not give a pure rotation, and one of length 0 has
        // no direction to keep, so it becomes the identity.
        rot = glm::length(rot) > 0.0f ? glm::normalize(rot) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        m = glm::translate(glm::mat4(1.0f), t) * glm::mat4_cast(rot) * glm::scale(glm::mat4(1.0f), s);
    }
    // The same transform seen through the x mirror.
    const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    // The mirror is its own inverse, so in a product of nodes the inner pairs cancel, (M A M)(M B
    // M) = M A B M, and vertices mirrored once in readPrimitive() end up where the mirrored scene
    // has them. A translation of (2, 3, 4) becomes (-2, 3, 4).
    return mirror * m * mirror;
}

// Links the nodes, rules out loops, computes each toModel, then collects the roots and the model's
// bounds. Each step relies on the one before. `out.meshes` must be filled beforehand, since the
// bounds are taken from it.
void readNodes(const tinygltf::Model& gm, Model& out) {
    const std::size_t count = gm.nodes.size();
    // Sized up front, since a node may name a child with a higher number, whose parent is then set
    // before its own turn.
    out.nodes.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const tinygltf::Node& n = gm.nodes[i];
        ModelNode& node = out.nodes[i];
        node.name = n.name;
        node.local = localOf(n);
        if (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) >= gm.meshes.size()) fail(item("node", i, n.name) + ": no mesh " + std::to_string(n.mesh));
        node.mesh = n.mesh;
        for (int c : n.children) {
            if (c < 0 || static_cast<std::size_t>(c) >= count) fail(item("node", i, n.name) + ": no child node " + std::to_string(c));
            ModelNode& child = out.nodes[static_cast<std::size_t>(c)];
            // Also catches a child listed twice by the same parent. A node listing itself needs
            // its own test, as its parent may still be unset.
            if (child.parent >= 0 || static_cast<std::size_t>(c) == i)
                fail(item("node", static_cast<std::size_t>(c)) + ": has more than one parent");
            child.parent = static_cast<int>(i);
            node.children.push_back(c);
        }
    }
    // A tree has no loops: climbing from any node reaches a root within `count` steps.
    for (std::size_t i = 0; i < count; ++i) {
        int at = static_cast<int>(i);
        for (std::size_t steps = 0; at >= 0; ++steps) {
            // In a tree of 3 nodes the climb is over after 3 steps at most; on a loop `at` does
            // not turn negative, so the step count runs past the limit and ends it.
            if (steps > count) fail(item("node", i, out.nodes[i].name) + ": is its own ancestor");
            at = out.nodes[static_cast<std::size_t>(at)].parent;
        }
    }
    // Parents before children, so each node's toModel is its parent's times its own.
    std::vector<int> order;
    // Starts with the parentless nodes and grows while it is walked. Nodes on a loop could not be
    // reached from them, so the check above is also what makes this list complete.
    for (std::size_t i = 0; i < count; ++i)
        if (out.nodes[i].parent < 0) order.push_back(static_cast<int>(i));
    for (std::size_t k = 0; k < order.size(); ++k)
        for (int c : out.nodes[static_cast<std::size_t>(order[k])].children) order.push_back(c);
    for (int i : order) {
        ModelNode& node = out.nodes[static_cast<std::size_t>(i)];
        node.toModel = node.parent < 0 ? node.local : out.nodes[static_cast<std::size_t>(node.parent)].toModel * node.local;
    }

    if (!gm.scenes.empty()) {
        // A file may have scenes and name none as the default; the first is then used.
        const std::size_t scene = gm.defaultScene >= 0 ? static_cast<std::size_t>(gm.defaultScene) : 0;
        if (scene >= gm.scenes.size()) fail("no scene " + std::to_string(gm.defaultScene));
        for (int r : gm.scenes[scene].nodes) {
            if (r < 0 || static_cast<std::size_t>(r) >= count) fail(item("scene", scene) + ": no node " + std::to_string(r));
            if (out.nodes[static_cast<std::size_t>(r)].parent >= 0) fail(item("scene", scene) + ": node " + std::to_string(r) + " is not a root");
            out.roots.push_back(r);
        }
    } else {
        for (std::size_t i = 0; i < count; ++i)
            if (out.nodes[i].parent < 0) out.roots.push_back(static_cast<int>(i));
    }
    // Only nodes under the chosen roots count for the bounds; others stay in `nodes` with their
    // toModel but do not widen the box.
    std::vector<int> walk(out.roots.begin(), out.roots.end());
    for (std::size_t k = 0; k < walk.size(); ++k) {
        const ModelNode& node = out.nodes[static_cast<std::size_t>(walk[k])];
        if (node.mesh >= 0) out.bounds.add(out.meshes[static_cast<std::size_t>(node.mesh)].bounds, node.toModel);
        walk.insert(walk.end(), node.children.begin(), node.children.end());
    }
}

// Starts at 1, so no model read here gets 0, the default of Model::id. Atomic, so models read on
// several threads at once still get different numbers.
std::atomic<std::uint64_t> nextModelId{1};

}  // namespace

// Checks the chunks and the storage, lets tinygltf parse the same bytes into `gm`, then converts
// `gm` into a Model that holds its own copies and depends on neither `gm` nor `bytes`. A failure
// at any step throws a ModelFileError with the label in front, so no half-filled model is
// returned.
std::shared_ptr<const Model> readModel(std::span<const std::uint8_t> bytes, const std::string& name, const std::string& label) {
    try {
        if (bytes.size() > kMaxModelFileBytes) fail("larger than " + std::to_string(kMaxModelFileBytes >> 20) + " MB");
        const GlbChunks chunks = splitGlb(bytes);
        // The false turns the parser's exceptions off; broken JSON gives a discarded value, tested
        // next, so the message is worded here.
        json doc = json::parse(chunks.json.begin(), chunks.json.end(), nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) fail("the JSON chunk is not a JSON object");
        // Must run before the loader, which works from the same offsets and lengths. `doc` serves
        // this check only.
        checkStorage(doc, chunks.bin.size());

        tinygltf::TinyGLTF loader;
        // Both sets of callbacks must be in place before the load, as they stand in for the
        // library's own file access and image decoding.
        loader.SetFsCallbacks({&noFile, &samePath, &readNoFile, &writeNoFile, nullptr});
        loader.SetImageLoader(&keepEncoded, nullptr);
        tinygltf::Model gm;
        std::string err, warn;
        if (!loader.LoadBinaryFromMemory(&gm, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), "",
                                         tinygltf::REQUIRE_VERSION)) {
            while (!err.empty() && err.back() == '\n') err.pop_back();
            fail(err.empty() ? "not a glTF document" : err);
        }

        auto model = std::make_shared<Model>();
        model->name = name;
        model->file = label;
        model->id = nextModelId++;
        for (std::size_t i = 0; i < gm.images.size(); ++i) model->images.push_back(readImage(gm.images[i], item("image", i, gm.images[i].name)));
        for (std::size_t i = 0; i < gm.materials.size(); ++i)
            model->materials.push_back(readMaterial(gm, gm.materials[i], item("material", i, gm.materials[i].name)));
        for (std::size_t i = 0; i < gm.meshes.size(); ++i) {
            const tinygltf::Mesh& m = gm.meshes[i];
            ModelMesh mesh;
            mesh.name = m.name;
            for (std::size_t p = 0; p < m.primitives.size(); ++p) {
                mesh.primitives.push_back(readPrimitive(gm, m.primitives[p], item("mesh", i, m.name) + " primitive " + std::to_string(p)));
                // A mesh's primitives share its space, so their boxes are joined under the
                // identity; readNodes() applies the nodes' transforms.
                mesh.bounds.add(mesh.primitives.back().bounds, glm::mat4(1.0f));
            }
            model->meshes.push_back(std::move(mesh));
        }
        readNodes(gm, *model);
        return model;
    } catch (const ModelFileError& e) {
        throw ModelFileError(label + ": " + e.what());
    } catch (const std::exception& e) {
        // tinygltf's own throws (a JSON value of an unexpected type deep inside) say too little.
        throw ModelFileError(label + ": not a readable glTF document (" + e.what() + ")");
    }
}

std::shared_ptr<const Model> readModelFile(const std::filesystem::path& path, const std::string& name, const std::string& label) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw ModelFileError(label + ": no such file");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) throw ModelFileError(label + ": cannot be read (" + ec.message() + ")");
    // Tested before the allocation below, so a huge file is turned down without reserving memory
    // for it.
    if (size > kMaxModelFileBytes) throw ModelFileError(label + ": larger than " + std::to_string(kMaxModelFileBytes >> 20) + " MB");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // Fails when the file could not be opened, and also when it yields fewer bytes than its size
    // said, as when it shrank in between.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw ModelFileError(label + ": cannot be read");
    return readModel(bytes, name, label);
}

}  // namespace eng
