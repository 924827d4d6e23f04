// Model files (.glb): the fixtures of tests/models/make_fixtures.py read into the engine's space
// with their materials and node tree; every kind of damage is an error naming the file and
// what is wrong, never a crash or a read past the bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/scene/GlbChunks.hpp"
#include "engine/scene/ModelFile.hpp"

using namespace eng;
using nlohmann::json;

namespace {

// Reads the whole file through stream iterators. A file that cannot be opened gives an empty
// vector instead of an error, so a test that needs the bytes has to check for that. The fixture
// paths are relative, so the tests must run from the folder that holds tests/models.
std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites four bytes in place, in the host's byte order. The vector is not grown, so at + 4
// must not exceed its size.
void putWord(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// The fixture's document and BIN chunk, so a test can change one and pack them again.
struct Parts {
    json doc;
    std::vector<std::uint8_t> bin;
};

// Both members are built as copies, so the Parts stays valid after the temporary vector that
// callers pass in is gone.
Parts unpack(const std::vector<std::uint8_t>& glb) {
    const GlbChunks c = splitGlb(glb);
    return {json::parse(c.json), {c.bin.begin(), c.bin.end()}};
}

// Rebuilds a well-formed container around the document: every length is computed afresh, so an
// edited document gets past the container checks and an error comes from its content.
std::vector<std::uint8_t> pack(const Parts& p) {
    // The text is padded to a multiple of 4 because the reader refuses other chunk lengths. Spaces
    // after the closing brace are plain JSON whitespace: 13 bytes become 16 and parse the same.
    std::string text = p.doc.dump();
    while (text.size() % 4) text += ' ';
    // Room for the file header, which is filled in last because its third word is the total size,
    // known once the chunks are appended.
    std::vector<std::uint8_t> out(12);
    // Appends one chunk: a length word, a type word, then the data. The header's place is kept as
    // an offset, not a pointer, because resizing may move the buffer. The length counts the data
    // without these 8 bytes.
    auto chunk = [&out](std::uint32_t type, const std::uint8_t* data, std::size_t size) {
        const std::size_t at = out.size();
        out.resize(at + 8);
        putWord(out, at, static_cast<std::uint32_t>(size));
        putWord(out, at + 4, type);
        out.insert(out.end(), data, data + size);
    };
    chunk(0x4E4F534A, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // A document without binary data gets no BIN chunk at all, rather than one of length 0.
    if (!p.bin.empty()) chunk(0x004E4942, p.bin.data(), p.bin.size());
    putWord(out, 0, 0x46546C67);
    putWord(out, 4, 2);
    putWord(out, 8, static_cast<std::uint32_t>(out.size()));
    return out;
}

// Gives the message of the ModelFileError that reading raises, or "" when the bytes read without
// one. An exception of another type is not caught here, so it fails the calling test.
std::string errorOf(const std::vector<std::uint8_t>& bytes) {
    try {
        readModel(bytes, "m", "m.glb");
    } catch (const ModelFileError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ModelFile, ReadsTheBoxWithItsMaterialAndImageInTheEnginesSpace) {
    const auto model = readModelFile("tests/models/box.glb", "box", "tests/models/box.glb");
    EXPECT_EQ(model->name, "box");
    EXPECT_EQ(model->file, "tests/models/box.glb");
    // The size checks are ASSERTs because the lines after them index into the list; an EXPECT
    // would go on and read past an empty one.
    ASSERT_EQ(model->nodes.size(), 1u);
    EXPECT_EQ(model->findNode("Box"), 0);
    EXPECT_EQ(model->roots, std::vector<int>{0});
    ASSERT_EQ(model->meshes.size(), 1u);
    const ModelPrimitive& p = model->meshes[0].primitives.at(0);
    // Four corners for each of six faces, not eight shared ones, so that each face can carry its
    // own normal: 6 * 4 = 24 vertices and 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(p.positions.size(), 24u);
    EXPECT_EQ(p.normals.size(), 24u);
    EXPECT_EQ(p.uvs.size(), 24u);
    EXPECT_EQ(p.indices.size(), 36u);
    EXPECT_EQ(p.material, 0);
    // The box is symmetric about the origin, so mirroring leaves its bounds as they were; the
    // checks on faces below look at the mirroring. Exact comparison works because 0.5 has an exact
    // float value.
    EXPECT_EQ(model->bounds.min, glm::vec3(-0.5f));
    EXPECT_EQ(model->bounds.max, glm::vec3(0.5f));

    // Mirrored in x, and each triangle still faces the way its normal says: (b - a) x (c - a)
    // points out of its front, as in the file.
    for (std::size_t t = 0; t < p.indices.size(); t += 3) {
        const glm::vec3 a = p.positions[p.indices[t]], b = p.positions[p.indices[t + 1]], c = p.positions[p.indices[t + 2]];
        const glm::vec3 front = glm::normalize(glm::cross(b - a, c - a));
        // A mirror reverses the cross product, so if the reader flipped x without also reversing
        // each triangle's corner order, this dot product would come out near -1 instead of 1.
        EXPECT_GT(glm::dot(front, p.normals[p.indices[t]]), 0.99f) << t;
        // The face's normal points away from the centre: outside is the front.
        EXPECT_GT(glm::dot(front, (a + b + c) / 3.0f), 0.0f) << t;
    }
    // The glTF +x face became the engine's -x face.
    bool minusX = false;
    // One matching vertex is enough. It ties normals to positions: were one of them mirrored
    // without the other, the vertices with a -x normal would lie at x = +0.5.
    for (std::size_t i = 0; i < p.positions.size(); ++i)
        if (p.normals[i] == glm::vec3(-1, 0, 0)) minusX = minusX || p.positions[i].x == -0.5f;
    EXPECT_TRUE(minusX);

    ASSERT_EQ(model->materials.size(), 1u);
    const ModelMaterial& m = model->materials[0];
    EXPECT_EQ(m.name, "Paint");
    EXPECT_EQ(m.baseColor, glm::vec4(1, 0.5f, 0.25f, 1));
    // This is an index into the model's images; -1, as for the normal map below, means that the
    // material has no such texture.
    EXPECT_EQ(m.baseColorTexture.image, 0);
    EXPECT_EQ(m.baseColorTexture.wrapS, TextureWrap::Clamp);
    EXPECT_EQ(m.baseColorTexture.wrapT, TextureWrap::Repeat);
    EXPECT_TRUE(m.baseColorTexture.nearest);
    EXPECT_FALSE(m.baseColorTexture.mipmaps);
    EXPECT_EQ(m.normalTexture.image, -1);
    EXPECT_FLOAT_EQ(m.metallic, 0.25f);
    EXPECT_FLOAT_EQ(m.roughness, 0.75f);
    EXPECT_EQ(m.emissive, glm::vec3(1, 1, 0));  // 0.5 times an emissive strength of 2
    ASSERT_EQ(model->images.size(), 1u);
    EXPECT_EQ(model->images[0].mimeType, "image/png");
    // A PNG begins with the byte 0x89 followed by the letters PNG, so the byte at index 1 tells
    // encoded data from decoded pixels.
    EXPECT_EQ(model->images[0].bytes.at(1), 'P');  // still encoded
}

TEST(ModelFile, ReadsTheNodeTreeWithPivotsAndComposedTransforms) {
    const auto model = readModelFile("tests/models/rig.glb", "rig", "rig.glb");
    const int body = model->findNode("Body"), boom = model->findNode("Boom"), bucket = model->findNode("Bucket");
    // The indices are cast to an unsigned type further down, where a negative one would become a
    // huge subscript, so the test stops here if a name was not found.
    ASSERT_GE(body, 0);
    ASSERT_GE(boom, 0);
    ASSERT_GE(bucket, 0);
    // A name carried by several nodes gives its own result, distinct from an unknown name, instead
    // of silently picking one of them.
    EXPECT_EQ(model->findNode("Wheel"), Model::kSeveralNodes);
    EXPECT_EQ(model->findNode("Nothing"), Model::kNoNode);
    const ModelNode& lamp = model->nodes[static_cast<std::size_t>(model->findNode("Lamp"))];
    EXPECT_EQ(lamp.mesh, -1);
    EXPECT_EQ(model->nodes[static_cast<std::size_t>(boom)].parent, body);
    EXPECT_EQ(model->nodes[static_cast<std::size_t>(bucket)].parent, boom);
    EXPECT_EQ(model->roots, std::vector<int>{body});
    // glTF's +0.5 x (the asset's left) is the engine's -0.5 x.
    const glm::vec4 pivot = model->nodes[static_cast<std::size_t>(boom)].toModel * glm::vec4(0, 0, 0, 1);
    // Transforming the origin with w = 1 yields the node's pivot in model space. The height of 1
    // shows that the parents' transforms are included.
    EXPECT_NEAR(pivot.x, -0.5f, 1e-6f);
    EXPECT_NEAR(pivot.y, 1.0f, 1e-6f);
    // The bucket: 1 m along the boom's z, turned 45 degrees about x (a turn about x reads the
    // same on both sides of the mirror), so its local +z points forward and down.
    const glm::mat4& b = model->nodes[static_cast<std::size_t>(bucket)].toModel;
    const glm::vec3 at = glm::vec3(b * glm::vec4(0, 0, 0, 1));
    EXPECT_NEAR(at.z, 1.0f, 1e-6f);
    // With w = 0 the translation drops out and the direction alone is left. Turning (0, 0, 1) by
    // 45 degrees about x gives (0, -sin 45, cos 45), about (0, -0.707, 0.707).
    const glm::vec3 z = glm::vec3(b * glm::vec4(0, 0, 1, 0));
    EXPECT_NEAR(z.y, -std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(z.z, std::sqrt(0.5f), 1e-5f);
    // A material-less primitive keeps glTF's default (-1).
    EXPECT_EQ(model->meshes[static_cast<std::size_t>(model->nodes[static_cast<std::size_t>(bucket)].mesh)].primitives[0].material, -1);
    // The whole model's bounds reach the wheels below the body (1 m down on a 1 m body).
    EXPECT_NEAR(model->bounds.min.y, -0.75f, 1e-5f);
}

TEST(ModelFile, ADamagedContainerIsAnErrorNamingTheFileAndTheFault) {
    const std::vector<std::uint8_t> good = fileBytes("tests/models/box.glb");
    ASSERT_FALSE(good.empty());
    // Bytes 12 to 15, right after the 12-byte file header, hold the length of the JSON chunk.
    const std::uint32_t jsonLength = [&] {
        std::uint32_t v;
        std::memcpy(&v, good.data() + 12, 4);
        return v;
    }();
    // Where the BIN chunk's length word sits: 12 bytes of file header, 8 of chunk header, then the
    // JSON. With 800 bytes of JSON that is offset 820.
    const std::size_t binHeader = 20 + jsonLength;
    struct Case {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* error;
    };
    // The offsets written to are 0 for the magic, 4 for the version, 8 for the total length, 12
    // and 16 for the first chunk's length and type, and 20 for its first byte. The length
    // 0xFFFFFFF0 is a multiple of 4, so it must fail for its size; 20 added to it in 32 bits would
    // wrap round to 4 and look harmless.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }, "m.glb: not a binary glTF file: 0 bytes, shorter than its header"},
        {"text", [](auto& b) { std::memcpy(b.data(), "{\"as", 4); }, "m.glb: not a binary glTF file: it does not start with \"glTF\""},
        {"version 1", [](auto& b) { putWord(b, 4, 1); }, "m.glb: glTF version 1, only 2 is read"},
        {"cut short", [](auto& b) { b.resize(b.size() - 100); }, "the header says"},
        {"header longer than the file", [](auto& b) { putWord(b, 8, static_cast<std::uint32_t>(b.size() + 4)); }, "the header says"},
        {"JSON chunk past the end", [](auto& b) { putWord(b, 12, 0xFFFFFFF0u); }, "m.glb: chunk 0 says 4294967280 bytes"},
        {"BIN chunk past the end", [&](auto& b) { putWord(b, binHeader, static_cast<std::uint32_t>(b.size())); }, "m.glb: chunk 1 says"},
        {"odd chunk length", [](auto& b) { putWord(b, 12, 5); }, "is not a multiple of 4"},
        {"BIN first", [](auto& b) { putWord(b, 16, 0x004E4942); }, "m.glb: the first chunk is not JSON"},
        {"JSON not JSON", [](auto& b) { b[20] = '#'; }, "m.glb: the JSON chunk is not a JSON object"},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so the faults do not add up.
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        const std::string error = errorOf(bytes);
        // The expected text may stand anywhere in the message. Damage that goes unnoticed gives
        // "", in which none of these texts can be found, so it fails too.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ModelFile, ADocumentThatReachesOutsideItsBytesOrItsListsIsAnError) {
    const Parts rig = unpack(fileBytes("tests/models/rig.glb"));
    const Parts box = unpack(fileBytes("tests/models/box.glb"));
    struct Case {
        const char* what;
        const Parts* base;
        // Changes the document alone; the BIN chunk is packed again as it was, so the two no
        // longer agree.
        std::function<void(json&)> edit;
        const char* error;
    };
    // Each edit breaks one rule, and the expected text names the item at fault by its index, with
    // its name where it has one. A braced {99} becomes a JSON array of one element, as the
    // children and scene lists need.
    const Case cases[] = {
        {"external buffer", &rig, [](json& d) { d["buffers"][0]["uri"] = "../../secret.bin"; }, "buffer 0: has a uri"},
        {"data uri buffer", &rig, [](json& d) { d["buffers"][0]["uri"] = "data:application/octet-stream;base64,AAAA"; }, "buffer 0: has a uri"},
        {"buffer longer than BIN", &rig, [](json& d) { d["buffers"][0]["byteLength"] = 1 << 20; }, "buffer 0: 1048576 bytes, the BIN chunk holds"},
        {"view past its buffer", &rig, [](json& d) { d["bufferViews"][0]["byteOffset"] = 1 << 20; }, "buffer view 0: bytes 1048576"},
        {"view of no buffer", &rig, [](json& d) { d["bufferViews"][0]["buffer"] = 3; }, "buffer view 0: no buffer 3"},
        {"negative offset", &rig, [](json& d) { d["bufferViews"][0]["byteOffset"] = -8; }, "buffer view 0: \"byteOffset\" must be a whole number"},
        {"odd stride", &rig, [](json& d) { d["bufferViews"][0]["byteStride"] = 6; }, "byteStride must be 4 ... 252"},
        {"accessor past its view", &rig, [](json& d) { d["accessors"][0]["count"] = 100000; }, "mesh 0 'Body' primitive 0 POSITION (accessor 0): 100000 elements reach past"},
        {"accessor offset past its view", &rig, [](json& d) { d["accessors"][0]["byteOffset"] = 4000; }, "reach past its buffer view"},
        {"index past the positions", &rig,
         [](json& d) {
             // The index view's last element (a u16) points at vertex 60000.
             d["accessors"][3]["componentType"] = 5125;
             // The same 72 bytes, 36 indices of 2 bytes, are now read as 18 of 4 bytes. Each value
             // joins two neighbours: 1 and 2 become 1 + 2 * 65536 = 131073, far past the 24
             // vertices, while the accessor still fits its view.
             d["accessors"][3]["count"] = 18;
         },
         "mesh 0 'Body' primitive 0 indices: index"},
        {"position as bytes", &rig, [](json& d) { d["accessors"][0]["componentType"] = 5121; }, "POSITION: must be floats"},
        {"normal as a vec2", &rig, [](json& d) { d["accessors"][1]["type"] = "VEC2"; }, "NORMAL (accessor 1): the element type does not fit"},
        {"lines", &rig, [](json& d) { d["meshes"][0]["primitives"][0]["mode"] = 1; }, "mode 1 is points or lines"},
        {"no positions", &rig, [](json& d) { d["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); }, "primitive 0: no POSITION"},
        {"no such material", &rig, [](json& d) { d["meshes"][0]["primitives"][0]["material"] = 9; }, "no material 9"},
        {"node of no mesh", &rig, [](json& d) { d["nodes"][0]["mesh"] = 40; }, "node 0 'Body': no mesh 40"},
        {"child out of range", &rig, [](json& d) { d["nodes"][1]["children"] = {99}; }, "no child node 99"},
        {"two parents", &rig, [](json& d) { d["nodes"][3]["children"] = {2}; }, "node 2: has more than one parent"},
        {"a loop", &rig, [](json& d) { d["nodes"][2]["children"] = {0}; }, "is its own ancestor"},
        {"scene of no node", &rig, [](json& d) { d["scenes"][0]["nodes"] = {12}; }, "scene 0: no node 12"},
        {"image of no view", &box, [](json& d) { d["images"][0]["bufferView"] = 50; }, "image 0: no such buffer view"},
        {"image from a file", &box, [](json& d) { d["images"][0] = {{"uri", "/etc/passwd"}}; }, "image 0: has a uri"},
        {"texture of no image", &box, [](json& d) { d["textures"][0]["source"] = 7; }, "material 0 'Paint': texture 0 has no image"},
        {"image not PNG or JPEG", &box, [](json& d) { d["images"][0]["mimeType"] = "image/gif"; }, "image 0 'checker': 'image/gif'; images are PNG or JPEG"},
        {"unknown alpha mode", &box, [](json& d) { d["materials"][0]["alphaMode"] = "GLOW"; }, "alphaMode 'GLOW'"},
        {"not glTF 2", &box, [](json& d) { d["asset"]["version"] = "1.0"; }, "asset.version '1.0', only glTF 2 is read"},
    };
    for (const Case& c : cases) {
        Parts p = *c.base;
        c.edit(p.doc);
        const std::string error = errorOf(pack(p));
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this checks that the message begins with the file's name.
        EXPECT_EQ(error.rfind("m.glb: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
}

TEST(ModelFile, AMissingOrOversizedFileIsRefusedBeforeItIsRead) {
    EXPECT_THROW(
        {
            try {
                readModelFile("tests/models/none.glb", "none", "tests/models/none.glb");
            } catch (const ModelFileError& e) {
                // The message is checked inside the block and the exception thrown on, so that the
                // surrounding EXPECT_THROW still sees its type.
                EXPECT_STREQ(e.what(), "tests/models/none.glb: no such file");
                throw;
            }
        },
        ModelFileError);
    EXPECT_THROW(readModelFile("tests/models", "models", "tests/models"), ModelFileError);  // a folder
}

TEST(ModelFile, MissingNormalsAreMadeSmoothAndStripsBecomeTriangles) {
    Parts p = unpack(fileBytes("tests/models/rig.glb"));
    // A reference into p.doc: edits made through it reach each later pack, so the strip further
    // down is read without normals as well.
    json& prim = p.doc["meshes"][0]["primitives"][0];
    prim["attributes"].erase("NORMAL");
    const auto model = readModel(pack(p), "rig", "rig.glb");
    const ModelPrimitive& body = model->meshes[0].primitives[0];
    ASSERT_EQ(body.normals.size(), body.positions.size());
    // Each corner of the box is shared by no other face here (24 vertices), so smooth normals
    // are the faces' own: they point out of the box.
    for (std::size_t i = 0; i < body.positions.size(); ++i) EXPECT_GT(glm::dot(body.normals[i], body.positions[i]), 0.0f) << i;

    prim["mode"] = 5;  // a strip of 36 indices: 34 triangles
    const auto strip = readModel(pack(p), "rig", "rig.glb");
    // A strip makes a triangle from every three neighbouring indices, so 36 give 36 - 2 = 34. The
    // count of 102 also requires that none is dropped, not even one with two equal corners, which
    // a triangle list reread as a strip can contain.
    EXPECT_EQ(strip->meshes[0].primitives[0].indices.size(), 34u * 3u);
}
