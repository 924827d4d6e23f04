// Bounds and node look-up of a model (see the header).
#include "engine/scene/Model.hpp"

namespace eng {

// The first point becomes both corners, so the zeros that `min` and `max` start with do not count.
void ModelBounds::add(glm::vec3 p) {
    min = empty ? p : glm::min(min, p);
    max = empty ? p : glm::max(max, p);
    empty = false;
}

// A turned box is no longer axis-aligned, so all eight corners are added: i = 5 picks max.x,
// min.y, max.z.
void ModelBounds::add(const ModelBounds& b, const glm::mat4& transform) {
    if (b.empty) return;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z};
        add(glm::vec3(transform * glm::vec4(corner, 1.0f)));
    }
}

int Model::findNode(std::string_view nodeName) const {
    int found = kNoNode;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName) {
            if (found != kNoNode) return kSeveralNodes;
            found = static_cast<int>(i);
        }
    return found;
}

}  // namespace eng
