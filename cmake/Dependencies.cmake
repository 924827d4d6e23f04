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

# Debian's Bullet: only engine/physics includes it.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
set(BULLET_LIBS PkgConfig::BULLET)

if(CONSTRUCTSIM_FRONTEND)
  find_package(SDL2 REQUIRED)
  find_package(OpenGL REQUIRED)
  find_package(OpenAL REQUIRED)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  set(FRONTEND_LIBS SDL2::SDL2 OpenGL::GL PkgConfig::IMGUI ${OPENAL_LIBRARY})
endif()
