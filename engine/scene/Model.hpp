// A model read from a binary glTF file (content/models/NAME.glb), held as plain CPU data: its
// node tree with names, the triangle meshes of the nodes, glTF metallic-roughness materials
// and the images they sample, still encoded (the headless runner never decodes them; the front
// end does, once, when it uploads them). Every index in here was checked when the file was
// read, so a reader may follow them without checking again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

// An axis-aligned box; `empty` until something is added.
struct ModelBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool empty = true;

    void add(glm::vec3 p);
    void add(const ModelBounds& b, const glm::mat4& transform);
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    glm::vec3 halfSize() const { return (max - min) * 0.5f; }
};

enum class TextureWrap { Repeat, Clamp, Mirror };
enum class AlphaMode { Opaque, Mask, Blend };

// A material's use of one image; `image` -1 when it samples none.
struct ModelTexture {
    int image = -1;
    TextureWrap wrapS = TextureWrap::Repeat;
    TextureWrap wrapT = TextureWrap::Repeat;
    bool nearest = false;  // magnified without smoothing (pixel-art decals)
    bool mipmaps = true;
};

// glTF 2.0's metallic-roughness material. Colours are linear; the colour and emissive images
// are sRGB, the others linear (metallic in blue, roughness in green).
struct ModelMaterial {
    std::string name;
    glm::vec4 baseColor{1.0f};
    ModelTexture baseColorTexture;
    float metallic = 1.0f;
    float roughness = 1.0f;
    ModelTexture metallicRoughnessTexture;
    ModelTexture normalTexture;
    float normalScale = 1.0f;
    ModelTexture occlusionTexture;
    float occlusionStrength = 1.0f;
    glm::vec3 emissive{0.0f};  // times KHR_materials_emissive_strength where the file has it
    ModelTexture emissiveTexture;
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
};

// An image as the file stores it: PNG or JPEG bytes.
struct ModelImage {
    std::string name;
    std::string mimeType;  // "image/png" or "image/jpeg"
    std::vector<std::uint8_t> bytes;
};

// One draw's worth of triangles. Every attribute list but positions is empty or as long as
// positions; every index is below positions.size().
struct ModelPrimitive {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;   // the file's, or smooth ones computed from the triangles
    std::vector<glm::vec2> uvs;       // TEXCOORD_0
    std::vector<glm::vec4> tangents;  // xyz and the bitangent's sign in w
    std::vector<glm::vec4> colors;    // COLOR_0, linear
    std::vector<std::uint32_t> indices;
    int material = -1;  // into Model::materials; -1 is glTF's default material
    ModelBounds bounds;
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
    ModelBounds bounds;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    int mesh = -1;
    glm::mat4 local{1.0f};    // to its parent
    glm::mat4 toModel{1.0f};  // to the model's own space, its roots' parent
};

struct Model {
    std::string name;  // as scenes name it: "excavator"
    std::string file;  // as errors name it: "content/models/excavator.glb"
    // Distinct for every model read in this process, so caches above (GPU buffers) key on it.
    std::uint64_t id = 0;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // the nodes of the file's scene, in its order
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelImage> images;
    ModelBounds bounds;  // every mesh of the scene's nodes, in model space

    static constexpr int kNoNode = -1;
    static constexpr int kSeveralNodes = -2;
    // The node of that name: kNoNode when none has it, kSeveralNodes when more than one does.
    int findNode(std::string_view nodeName) const;
};

}  // namespace eng
