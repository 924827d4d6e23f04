// The lit programs of the 3D view, one per number of point/spot lights (0 ... kMaxLights) and
// per kind of surface (plain colour, or glTF textures), built the first time a frame needs
// them. The light count is compiled in, so the 0-light program has no loop at all: on a
// software rasteriser a loop that runs zero times still costs per pixel.
//
// Colour pipeline: the scene's colours (renderer, material, fog, lights) are authored as sRGB
// and made linear here (gamma 2: squared in, square root out, exact both ways and cheap on a
// software rasteriser); glTF factors are linear and its colour images are sRGB textures; light
// adds up linearly, then a tone curve that leaves everything below 0.85 untouched rolls the
// highlights off, and the result is written as sRGB; the fog mixes last, on screen colours, as
// the levels' densities were set against. So a lit colour under the plain sun reads as
// authored and the fog's colour at the horizon is the sky's, exactly.
#pragma once

#include <array>
#include <memory>

#include "frontend/gl/GlProgram.hpp"
#include "frontend/view/SceneDraw.hpp"

namespace frontend {

// Shape: a primitive shape, its sun and ambient light worked out per vertex (its faces are flat)
// and no highlight (its roughness leaves none worth a pixel's time). Plain: a model's colour
// factors, lit per pixel. Textured: glTF's images. Masked: textured with an alpha cut-off, the
// one kind that may discard, since a program that can discard loses the early depth test.
enum class Surface { Shape, Plain, Textured, Masked };

class LitPrograms {
public:
    GlProgram& lit(std::size_t lights, Surface surface);
    // Every batch in one flat colour, no light, no shadow: the frame bench's floor.
    GlProgram& flat();
    // The shadow map's depth-only program.
    GlProgram& depth();
    // The sky behind what was drawn: the fog's colour at the horizon, deeper overhead.
    GlProgram& sky();

private:
    std::array<std::unique_ptr<GlProgram>, (kMaxLights + 1) * 4> lit_{};
    std::unique_ptr<GlProgram> flat_, depth_, sky_;
};

// Texture units the lit programs read.
enum TextureUnit : int { kShadowUnit = 0, kBaseUnit = 1, kMetalRoughUnit = 2, kNormalUnit = 3, kEmissiveUnit = 4 };

}  // namespace frontend
