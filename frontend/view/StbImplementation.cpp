// The one translation unit that compiles stb's PNG and JPEG reader (sprites, model textures),
// its PNG writer and its Vorbis decoder.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
// Ogg Vorbis clips under content/.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop
