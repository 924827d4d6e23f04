// A material of the scene's `materials` table: shared by every renderer that names it,
// so a script that switches a keyword ("_EMISSION") changes them all, as an artist expects.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::string> keywords;

    bool isKeywordEnabled(const std::string& k) const {
        return std::find(keywords.begin(), keywords.end(), k) != keywords.end();
    }
    void enableKeyword(const std::string& k) {
        if (!isKeywordEnabled(k)) keywords.push_back(k);
    }
    void disableKeyword(const std::string& k) { keywords.erase(std::remove(keywords.begin(), keywords.end(), k), keywords.end()); }
};

}  // namespace eng
