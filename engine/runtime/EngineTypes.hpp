// Registration of the engine's built-in component types: one function per engine module,
// defined in that module's register.cpp.
#pragma once

namespace eng {

class TypeRegistry;

void registerEngineTypes(TypeRegistry& registry);  // all of the below
void registerUiTypes(TypeRegistry& registry);
void registerRenderTypes(TypeRegistry& registry);
void registerAudioTypes(TypeRegistry& registry);
void registerTerrainTypes(TypeRegistry& registry);
void registerPhysicsTypes(TypeRegistry& registry);

}  // namespace eng
