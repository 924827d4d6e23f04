// The explorer's search: by name, in any case, hidden objects too, in scene order.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "frontend/view/ObjectSearch.hpp"
#include "tests/frontend/view/ExploredScene.hpp"

// Runs findByName over the yard and compares the paths in order, parents before children. Matching
// is by substring without regard to case: "O" finds Loader, both cones and Sign.Board. The cones
// share a path, so it must appear twice. Empty text finds nothing, not everything.
TEST(ObjectSearch, FindsEveryObjectWhoseNameHoldsTheText) {
    auto rt = test::exploredRuntime();
    rt->scene().resolvePath("/Yard/Loader")->setActive(false);
    struct Case {
        const char* text;
        std::vector<std::string> paths;
    } cases[] = {
        {"", {}},
        {"truck", {"/Yard/Truck"}},
        {"O", {"/Yard/Loader", "/Yard/Cone", "/Yard/Cone", "/Yard/Sign.Board"}},
        {"loader", {"/Yard/Loader"}},  // hidden, still found
        {"crane", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (eng::SceneObject* o : frontend::findByName(rt->scene(), c.text)) got.push_back(o->path());
        EXPECT_EQ(got, c.paths) << "'" << c.text << "'";
    }
}
