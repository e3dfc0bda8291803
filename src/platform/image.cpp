// image.cpp — pictures in memory: decoding through SDL2_image, PNG writing
// through stb_image_write (its functions kept static to this file so another
// layer may embed its own copy without clashing at link time).
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/files.h"
#include "platform/render.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace plat {

std::optional<Image> decode_image(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return std::nullopt;
    // RGBA32 is "bytes R, G, B, A in memory" whatever the machine's order.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return std::nullopt;
    Image img;
    img.w = c->w;
    img.h = c->h;
    img.rgba.resize(size_t(img.w) * img.h * 4);
    SDL_LockSurface(c);
    for (int y = 0; y < img.h; ++y)
        std::memcpy(&img.rgba[size_t(y) * img.w * 4], static_cast<const uint8_t*>(c->pixels) + size_t(y) * c->pitch,
                    size_t(img.w) * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    if (!img.valid()) return std::nullopt;
    return img;
}

std::optional<Image> load_image(const std::string& data_path) {
    std::optional<std::vector<uint8_t>> bytes = read_bytes(data_path);
    if (!bytes) return std::nullopt;
    return decode_image(*bytes);
}

bool Image::save_png(const std::string& path) const {
    if (!valid()) return false;
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace plat
