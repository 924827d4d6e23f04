// A model file (.glb) on arbitrary bytes: readModel accepts it or throws ModelFileError. What
// it accepts, the front end follows index by index without checking again, so every index
// must be in range and every attribute list as long as the positions.
#include <cstdlib>
#include <span>

#include "FuzzSupport.hpp"
#include "engine/scene/ModelFile.hpp"

namespace {

void require(bool holds) {
    if (!holds) std::abort();  // the reader let through something its users cannot follow
}

bool validIndex(int i, std::size_t size, bool noneAllowed) { return (noneAllowed && i == -1) || (i >= 0 && static_cast<std::size_t>(i) < size); }

void checkTexture(const eng::ModelTexture& t, const eng::Model& m) { require(validIndex(t.image, m.images.size(), true)); }

void checkAccepted(const eng::Model& m) {
    for (const eng::ModelMaterial& mat : m.materials) {
        for (const eng::ModelTexture* t : {&mat.baseColorTexture, &mat.metallicRoughnessTexture, &mat.normalTexture,
                                           &mat.occlusionTexture, &mat.emissiveTexture})
            checkTexture(*t, m);
    }
    for (const eng::ModelImage& im : m.images) require(!im.bytes.empty());
    for (const eng::ModelMesh& mesh : m.meshes)
        for (const eng::ModelPrimitive& p : mesh.primitives) {
            const std::size_t n = p.positions.size();
            require(p.normals.size() == n);
            require(p.uvs.empty() || p.uvs.size() == n);
            require(p.tangents.empty() || p.tangents.size() == n);
            require(p.colors.empty() || p.colors.size() == n);
            require(p.indices.size() % 3 == 0);
            for (std::uint32_t i : p.indices) require(i < n);
            require(validIndex(p.material, m.materials.size(), true));
        }
    for (std::size_t i = 0; i < m.nodes.size(); ++i) {
        const eng::ModelNode& node = m.nodes[i];
        require(validIndex(node.mesh, m.meshes.size(), true));
        require(validIndex(node.parent, m.nodes.size(), true));
        for (int c : node.children) require(validIndex(c, m.nodes.size(), false) && m.nodes[static_cast<std::size_t>(c)].parent == static_cast<int>(i));
    }
    for (int r : m.roots) require(validIndex(r, m.nodes.size(), false));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto model = eng::readModel(std::span<const std::uint8_t>(data, size), "fuzz", "fuzz.glb");
        checkAccepted(*model);
    } catch (const eng::ModelFileError&) {
    }
    return 0;
}
