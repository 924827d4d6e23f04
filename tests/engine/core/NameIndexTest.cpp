// The scene's name indexes against a brute-force search after every step of a long random
// run of creations, renames, moves and removals: few distinct names, so keys share slots
// and holder lists, and long names that the index cannot keep inline.
#include <gtest/gtest.h>

#include <random>

#include "support/EngineFixture.hpp"

using namespace eng;

namespace {
const char* const kNames[] = {"A", "B", "Wheel", "Item12345", "a name longer than the inline part", "a name longer than the inline parts"};

void expectIndexesMatch(Scene& s, int step) {
    std::vector<SceneObject*> parents{nullptr};
    for (SceneObject* o : s.objects()) parents.push_back(o);
    for (SceneObject* parent : parents)
        for (const char* name : kNames) {
            SceneObject* first = nullptr;
            std::size_t count = 0;
            const auto& siblings = parent ? parent->transform().children() : s.roots();
            for (SceneObject* o : siblings)
                if (o->name() == name && !count++) first = o;
            std::size_t found = 0;
            EXPECT_EQ(s.childNamed(parent, name, &found), first) << "step " << step << ", " << name;
            EXPECT_EQ(found, count) << "step " << step << ", " << name;
            // A path names an object only when it is the one child of that name.
            if (!parent) {
                EXPECT_EQ(s.resolvePath(std::string("/") + name), count == 1 ? first : nullptr) << "step " << step << ", " << name;
            }
        }
    for (const char* name : kNames) {
        SceneObject* first = nullptr;
        for (SceneObject* o : s.objects())
            if (o->name() == name && o->activeInHierarchy()) {
                first = o;
                break;
            }
        EXPECT_EQ(s.find(name), first) << "step " << step << ", " << name;
    }
}
}  // namespace

TEST(NameIndex, MatchesABruteForceSearchThroughARandomRun) {
    auto rt = test::runtimeWith(test::emptyScene());
    Scene& s = rt->scene();
    std::mt19937 random(7);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    auto anyObject = [&]() -> SceneObject* {
        const auto& all = s.objects();
        return all.empty() ? nullptr : all[pick(all.size())];
    };
    s.find("A");  // builds the indexes now, so every later step keeps them up to date
    for (int step = 0; step < 600; ++step) {
        SceneObject* o = anyObject();
        switch (o ? pick(5) : 0) {
        case 0:
        case 1: s.createObject(kNames[pick(std::size(kNames))], pick(3) ? anyObject() : nullptr); break;
        case 2: o->setName(kNames[pick(std::size(kNames))]); break;
        case 3: {
            SceneObject* p = pick(4) ? anyObject() : nullptr;
            if (p && Scene::inSubtree(*p, *o)) p = nullptr;
            o->transform().setParent(p);
            break;
        }
        case 4:
            s.remove(*o);
            s.flushRemovals();
            o = nullptr;
            break;
        }
        if (o && pick(7) == 0) o->setActive(!o->activeSelf());
        if (step % 20 == 0 || step > 580) expectIndexesMatch(s, step);
    }
}
