# Every outside library the project uses, found once here. scripts/setup installs them.
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)  # scenario generators

# Debian's tinygltf, header only here: engine/scene compiles it once (TinyGltfImplementation.cpp)
# without its own image decoder, so only the project's stb ever decodes an image.
find_path(TINYGLTF_INCLUDE_DIR tiny_gltf.h REQUIRED)

# Debian's Bullet: only engine/physics includes it.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
set(BULLET_LIBS PkgConfig::BULLET)

if(CONSTRUCTSIM_FRONTEND)
  find_package(SDL2 REQUIRED)
  find_package(OpenGL REQUIRED)
  find_package(OpenAL REQUIRED)
  # Debian's imgui archive carries the SDL2 and OpenGL3 back ends; epoxy loads the GL
  # functions for our renderer; stb is header-only (PNG read and write).
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
  find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
  find_file(DEJAVU_FONT DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
  set(FRONTEND_LIBS SDL2::SDL2 OpenGL::GL PkgConfig::IMGUI PkgConfig::EPOXY ${OPENAL_LIBRARY} ${CMAKE_DL_LIBS})
  set(FRONTEND_INCLUDE_DIRS ${STB_INCLUDE_DIR} ${OPENAL_INCLUDE_DIR})
endif()
