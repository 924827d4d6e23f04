// Long chains of prefabs, each instancing the next: they nest within the same limit as
// inline children, a chain past it is one error naming the chain, and a chain's memory grows
// in proportion to its length.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <fstream>

#include "support/EngineFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {

TypeRegistry& types() {
    static TypeRegistry t = [] {
        TypeRegistry r;
        r.add<test::Recorder>();
        return r;
    }();
    return t;
}

// chain/0.json ... chain/<length - 1>.json, each file's one object instancing the next file
// (as its own object, or as its child with `asChild`); the last is a plain object.
struct Chain {
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("constructsim-chain-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Chain() { std::filesystem::create_directories(root / "chain"); }
    ~Chain() { std::filesystem::remove_all(root); }
    void write(int length, bool asChild = false) const {
        for (int k = 0; k < length; ++k) {
            json object{{"name", "P"}, {"components", json::array({json{{"type", "Recorder"}, {"showOnStart", "/"}}})}};
            const json next{{"name", "N"}, {"prefab", "chain/" + std::to_string(k + 1) + ".json"}};
            if (k + 1 < length && asChild) object["children"] = json::array({next});
            else if (k + 1 < length) object.update(next);
            std::ofstream(root / "chain" / (std::to_string(k) + ".json")) << json{{"format", 1}, {"objects", {object}}}.dump();
        }
    }
    std::unique_ptr<Runtime> runtime() const {
        auto rt = std::make_unique<Runtime>(types());
        rt->scenes().setRoot(root);
        rt->scenes().addInline(0, "scene.json", json{{"format", 1}, {"objects", {json{{"name", "I"}, {"prefab", "chain/0.json"}}}}});
        return rt;
    }
    std::vector<std::string> loadErrors() const {
        try {
            runtime()->loadSceneNow(0);
        } catch (const SceneLoadError& e) {
            return e.errors();
        }
        return {};
    }
};

}  // namespace

TEST(PrefabChain, AChainNestsWithinTheLimitOfInlineChildrenAndPastItIsAnErrorNamingTheChain) {
    // An instance that is its prefab's own object keeps the instance's path.
    const std::string tooDeep =
        "scene.json: /I (chain/0.json): /I (chain/1.json): /I (chain/2.json): /I (chain/3.json): ... 504 more ...: "
        "/I (chain/508.json): /I (chain/509.json): /I (chain/510.json): /I (chain/511.json): /I: "
        "prefab 'chain/512.json': nested deeper than 512 levels of children and prefabs";
    const struct {
        int length;
        bool asChild;
        std::string error;  // empty: it loads
    } cases[] = {
        {512, false, ""},
        {513, false, tooDeep},
        {10000, false, tooDeep},
        // Each link is a level of children and a prefab.
        {256, true, ""},
        {300, true,
         "scene.json: /I (chain/0.json): /N (chain/1.json): /N (chain/2.json): /N (chain/3.json): ... 248 more ...: "
         "/N (chain/252.json): /N (chain/253.json): /N (chain/254.json): /N (chain/255.json): /N: "
         "prefab 'chain/256.json': nested deeper than 512 levels of children and prefabs"},
    };
    for (const auto& c : cases) {
        Chain chain;
        chain.write(c.length, c.asChild);
        const auto errors = chain.loadErrors();
        if (c.error.empty()) EXPECT_TRUE(errors.empty()) << c.length << ": " << json(errors).dump(1);
        else EXPECT_EQ(errors, std::vector<std::string>{c.error}) << c.length;
    }
}

// --- peak allocation, through the sanitizers' allocation hooks ---------------------------------
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CONSTRUCTSIM_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CONSTRUCTSIM_ALLOCATION_HOOKS 1
#endif
#endif

#ifdef CONSTRUCTSIM_ALLOCATION_HOOKS
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);

namespace {
std::atomic<bool> counting{false};
std::atomic<long long> live{0}, peak{0};

void onMalloc(const volatile void*, std::size_t size) {
    if (!counting.load(std::memory_order_relaxed)) return;
    const long long now = live.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
    for (long long p = peak.load(); now > p && !peak.compare_exchange_weak(p, now);) {
    }
}
void onFree(const volatile void* ptr) {
    if (counting.load(std::memory_order_relaxed)) live.fetch_sub(static_cast<long long>(__sanitizer_get_allocated_size(ptr)));
}

// The most memory the scene load of a chain of `length` holds at once, above what was held
// before it.
long long peakOfLoad(int length) {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    EXPECT_TRUE(installed);
    Chain chain;
    chain.write(length);
    auto rt = chain.runtime();
    live = 0;
    peak = 0;
    counting = true;
    rt->loadSceneNow(0);
    counting = false;
    return peak.load();
}
}  // namespace
#endif

TEST(PrefabChain, AChainTwiceAsLongTakesAboutTwiceTheMemoryToLoad) {
#ifdef CONSTRUCTSIM_ALLOCATION_HOOKS
    const long long at256 = peakOfLoad(256), at512 = peakOfLoad(512);
    const double ratio = static_cast<double>(at512) / static_cast<double>(at256);
    std::printf("peak allocation of the load: %lld bytes at 256 prefabs, %lld at 512 (x%.2f)\n", at256, at512, ratio);
    EXPECT_LE(ratio, 2.5);
#else
    GTEST_SKIP() << "counts allocations through the sanitizers' hooks";
#endif
}
