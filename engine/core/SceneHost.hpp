// What a scene and its components need from whatever runs them (the Runtime): the script
// guard and the services the modules above core provide. Core only names those services;
// each module that uses one includes its header, so nothing here reaches up.
#pragma once

#include <exception>
#include <string_view>

namespace eng {

class Component;
class HandleTable;
class OriginTable;
class Runtime;
class Time;
class AssetCatalog;
class TypeRegistry;
class PhysicsWorld;
class TouchLayer;
struct Screen;

class SceneHost {
public:
    virtual ~SceneHost() = default;

    virtual Runtime& runtime() = 0;
    // The slots its objects take; handles into another host's table never find them.
    virtual HandleTable& handles() = 0;
    // Where the names of wired handles are kept (they outlive the host).
    virtual OriginTable& origins() = 0;
    virtual Time& time() = 0;
    virtual Screen& screen() = 0;
    virtual AssetCatalog& assets() = 0;
    virtual const TypeRegistry& types() const = 0;
    // nullptr when this host runs without physics.
    virtual PhysicsWorld* physics() = 0;
    // The touch controls of this host's scenes.
    virtual TouchLayer& touchLayer() = 0;

    // Logs a script error of `c` (once per frame and text); the frame goes on.
    virtual void reportScriptError(const Component& c, std::string_view what) = 0;

    // Runs `fn`; an exception is logged as a script error of `c` and the frame goes on.
    template <class F>
    void guarded(const Component& c, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            reportScriptError(c, e.what());
        } catch (...) {
            reportScriptError(c, "unknown exception");
        }
    }
};

}  // namespace eng
