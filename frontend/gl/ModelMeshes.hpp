// The GPU copies of the models a frame draws: each primitive's vertex and index buffers in a
// vertex array, and each image a texture, made the first time a frame draws the model (its
// images decoded once) and kept until release(). Keyed by eng::Model::id, so a model read again
// by a later runtime is a new entry, never one a freed model left behind.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/scene/Model.hpp"

namespace frontend {

class ModelMeshes {
public:
    struct Primitive {
        GLuint vao = 0;
        GLsizei indexCount = 0;
        bool hasUvs = false;
        int material = -1;
    };
    struct Mesh {
        std::vector<Primitive> primitives;
    };

    ModelMeshes() = default;
    ~ModelMeshes();
    ModelMeshes(const ModelMeshes&) = delete;
    ModelMeshes& operator=(const ModelMeshes&) = delete;

    // The model's meshes on the GPU; `instanceVbo` is bound to the instance attributes (2 ... 9)
    // of each new vertex array, which the renderer points at a batch's instances before a draw.
    const std::vector<Mesh>& meshes(const eng::Model& model, GLuint instanceVbo);
    // The image as a texture (sRGB for colours, linear for data); 0 when it does not decode
    // (the error is logged once) or the reference names no image.
    GLuint texture(const eng::Model& model, const eng::ModelTexture& ref, bool srgb);
    // 1 x 1 stand-ins for a texture a material does not have.
    GLuint white();
    GLuint flatNormal();
    // Frees every model's buffers and textures (a new runtime reads its models again).
    void release();
    std::size_t gpuBytes() const { return bytes_; }

private:
    struct ModelGpu {
        std::vector<Mesh> meshes;
        std::vector<GLuint> buffers, arrays;
        std::map<std::pair<int, bool>, GLuint> textures;
    };
    GLuint solid(std::uint8_t r, std::uint8_t g, std::uint8_t b);
    std::unordered_map<std::uint64_t, ModelGpu> models_;
    GLuint white_ = 0, flatNormal_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace frontend
