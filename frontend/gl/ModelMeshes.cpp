// Uploading models once (see the header).
#include "frontend/gl/ModelMeshes.hpp"

#include "engine/core/Log.hpp"
#include "frontend/view/DecodedImage.hpp"

namespace frontend {
namespace {

// Copies a model's meshes and images to the GPU on first request and hands out the same GL objects
// afterwards, found by the model's id. Vertex data goes up for the whole model at once, but each
// image waits until a material asks for it. Both add to one byte count, which release() sets back
// to zero as it deletes them. For each model meshes() has to be called before texture(), because
// either call creates the model's entry and meshes() takes an existing entry as already uploaded.
template <class T>
GLuint upload(GLenum target, const std::vector<T>& data, std::size_t& bytes) {
    GLuint b = 0;
    glGenBuffers(1, &b);
    glBindBuffer(target, b);
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
    bytes += data.size() * sizeof(T);
    return b;
}

GLint wrapOf(eng::TextureWrap w) {
    switch (w) {
    case eng::TextureWrap::Clamp: return GL_CLAMP_TO_EDGE;
    case eng::TextureWrap::Mirror: return GL_MIRRORED_REPEAT;
    default: return GL_REPEAT;
    }
}

}  // namespace

// Needs the GL context still current. Deleting texture 0 does nothing, so fallbacks that were
// never made do no harm.
ModelMeshes::~ModelMeshes() {
    release();
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &flatNormal_);
}

const std::vector<ModelMeshes::Mesh>& ModelMeshes::meshes(const eng::Model& model, GLuint instanceVbo) {
    auto [it, fresh] = models_.try_emplace(model.id);
    ModelGpu& gpu = it->second;
    if (!fresh) return gpu.meshes;
    for (const eng::ModelMesh& mesh : model.meshes) {
        Mesh m;
        for (const eng::ModelPrimitive& p : mesh.primitives) {
            Primitive out;
            glGenVertexArrays(1, &out.vao);
            gpu.arrays.push_back(out.vao);
            glBindVertexArray(out.vao);
            auto attribute = [&](GLuint location, GLint size, const auto& data) {
                // An attribute the file lacks stays disabled, and the shader then reads the
                // context's current value for that location at every vertex.
                if (data.empty()) return;
                // upload() leaves its buffer bound, and glVertexAttribPointer records that buffer
                // in the vertex array.
                gpu.buffers.push_back(upload(GL_ARRAY_BUFFER, data, bytes_));
                glEnableVertexAttribArray(location);
                glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, 0, nullptr);
            };
            attribute(0, 3, p.positions);
            attribute(1, 3, p.normals);
            attribute(10, 2, p.uvs);
            attribute(11, 4, p.tangents);
            attribute(12, 4, p.colors);
            // The vertex array remembers its index buffer, so this must happen while out.vao is
            // bound.
            gpu.buffers.push_back(upload(GL_ELEMENT_ARRAY_BUFFER, p.indices, bytes_));
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            // Divisor 1 steps these once per instance instead of per vertex. Their pointers are
            // not set here, so they must be set before a draw.
            for (GLuint a = 2; a <= 9; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
            out.indexCount = static_cast<GLsizei>(p.indices.size());
            out.hasUvs = !p.uvs.empty();
            out.material = p.material;
            m.primitives.push_back(out);
        }
        gpu.meshes.push_back(std::move(m));
    }
    // Unbound so that a later index buffer binding cannot change the last primitive's array.
    glBindVertexArray(0);
    return gpu.meshes;
}

GLuint ModelMeshes::texture(const eng::Model& model, const eng::ModelTexture& ref, bool srgb) {
    if (ref.image < 0) return 0;
    ModelGpu& gpu = models_[model.id];
    // The sRGB flag is part of the key, since an image used as colour and as data needs two
    // textures. The 0 goes in before decoding, so a broken image is warned about once and not
    // tried again.
    auto [it, fresh] = gpu.textures.try_emplace({ref.image, srgb}, 0);
    if (!fresh) return it->second;
    const DecodedImage im = decodeImage(model, ref.image);
    if (!im.error.empty()) {
        eng::log::warning(im.error + "; drawn without it");
        return 0;
    }
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, im.width, im.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, im.rgba.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapOf(ref.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapOf(ref.wrapT));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, ref.nearest ? GL_NEAREST : GL_LINEAR);
    if (ref.mipmaps) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        // GL's default filter expects mipmaps, and without them the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    // A full mipmap chain adds about a third: 262144 bytes of pixels count as 349525.
    bytes_ += im.rgba.size() * (ref.mipmaps ? 4 : 3) / 3;
    it->second = t;
    return t;
}

GLuint ModelMeshes::solid(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const std::uint8_t px[4] = {r, g, b, 255};
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return t;
}

GLuint ModelMeshes::white() { return white_ ? white_ : (white_ = solid(255, 255, 255)); }
// 128 decodes to about 0.004 and 255 to 1, so this normal points almost straight out of the
// surface.
GLuint ModelMeshes::flatNormal() { return flatNormal_ ? flatNormal_ : (flatNormal_ = solid(128, 128, 255)); }

// Ids and mesh references handed out earlier are dead after this. The two solid textures stay.
void ModelMeshes::release() {
    for (auto& [id, gpu] : models_) {
        glDeleteBuffers(static_cast<GLsizei>(gpu.buffers.size()), gpu.buffers.data());
        glDeleteVertexArrays(static_cast<GLsizei>(gpu.arrays.size()), gpu.arrays.data());
        for (const auto& [key, t] : gpu.textures) glDeleteTextures(1, &t);
    }
    models_.clear();
    bytes_ = 0;
}

}  // namespace frontend
