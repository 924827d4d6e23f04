// The one translation unit that compiles tinygltf. Its image decoding and writing (its own
// copy of stb) are left out by the build's TINYGLTF_NO_STB_IMAGE* definitions: images stay
// encoded here and the front end decodes them with the project's stb.
#define TINYGLTF_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <tiny_gltf.h>
#pragma GCC diagnostic pop
