// render.h — the game's only 2D renderer (OpenGL ES 3.0).
//
// Everything the screens draw goes through plat::Renderer: sprites, filled and
// outlined shapes, nine-slice frames, clipped areas, offscreen targets and
// fragment shaders with named parameters. Nothing else in the game calls GL.
//
// Rules of the road:
// - Coordinates are logical canvas pixels, x to the right, y down, origin at the
//   top-left of whatever is being drawn into (the canvas or a render target).
//   A transform stack (push_transform) moves and scales everything drawn after
//   it, clip rectangles included, so the field can draw in art pixels.
// - Colours are straight (not premultiplied) RGBA; the renderer premultiplies
//   internally so render targets with translucent content compose correctly.
//   Components above 1 brighten a texture (a tint of 1.2 lifts it by 20 %).
// - Every texture is sampled nearest-neighbour unless made with linear = true:
//   the art is pixel art on a 3-pixel grid.
// - Drawing is batched: consecutive quads that share texture, shader, blend
//   mode, clip and target go out in one draw call. Changing any of those (or a
//   shader parameter of the shader in use) flushes the batch, so for speed draw
//   from one atlas in runs.
// - A GL context must be current (plat::Platform makes one) before a Renderer
//   is created; textures and targets live only as long as that context.
//
// Headless: SDL's "offscreen" video driver gives a real GLES 3.0 context
// (Mesa's EGL on its device platform with a pbuffer surface; llvmpipe when
// there is no GPU) — see platform.h. Same code, same pictures as a window.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // 0xRRGGBB as the palette tables write colours.
    static constexpr Color hex(uint32_t rgb, float a = 1) {
        return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
    }
    constexpr Color with_alpha(float na) const { return {r, g, b, na}; }
};
inline constexpr Color WHITE{1, 1, 1, 1};
inline constexpr Color BLACK{0, 0, 0, 1};
inline constexpr Color CLEAR{0, 0, 0, 0};

struct Vec2 {
    float x = 0, y = 0;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y + h; }
    constexpr bool contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    // Overlap of two rectangles; empty (w = h = 0) when they do not meet.
    Rect intersect(const Rect& o) const;
};

// An RGBA8 picture in memory, rows top to bottom, straight alpha.
struct Image {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;  // w * h * 4 bytes
    bool valid() const { return w > 0 && h > 0 && rgba.size() == size_t(w) * h * 4; }
    // Pixel at (x, y) as 0..255 channels packed 0xRRGGBBAA; 0 outside.
    uint32_t at(int x, int y) const;
    // Writes a PNG to a path of the real file system (not the data folder).
    bool save_png(const std::string& path) const;
};

// Decodes a PNG (or any format SDL2_image reads) from bytes in memory.
std::optional<Image> decode_image(const std::vector<uint8_t>& bytes);
// Reads and decodes a picture from the game data folder (PhysFS).
std::optional<Image> load_image(const std::string& data_path);

// A GPU texture. Cheap to copy: copies share one GL texture, which is freed
// when the last copy goes. A default-constructed Texture is "none": drawing it
// draws nothing (white-filled shapes use the renderer's own 1×1 texture).
class Texture {
public:
    Texture() = default;
    bool valid() const { return d_ != nullptr; }
    explicit operator bool() const { return valid(); }
    int w() const;
    int h() const;
    unsigned gl_id() const;
    bool operator==(const Texture& o) const { return d_ == o.d_; }

    struct Data;  // GL name and size; defined by the renderer
    explicit Texture(std::shared_ptr<Data> d) : d_(std::move(d)) {}
    const std::shared_ptr<Data>& data() const { return d_; }

private:
    std::shared_ptr<Data> d_;
};

// An offscreen picture to draw into (set_target) and then draw like a texture.
class RenderTarget {
public:
    RenderTarget() = default;
    bool valid() const { return d_ != nullptr; }
    explicit operator bool() const { return valid(); }
    int w() const;
    int h() const;
    Texture texture() const;  // the picture; stays valid while any copy lives

    struct Data;
    explicit RenderTarget(std::shared_ptr<Data> d) : d_(std::move(d)) {}
    const std::shared_ptr<Data>& data() const { return d_; }

private:
    std::shared_ptr<Data> d_;
};

// A fragment program with named parameters, over a fixed vertex stage.
//
// The fragment file (GLSL ES 3.00, no #version line — it is added) defines
//     vec4 shade()
// returning a straight-alpha colour. Available to it:
//     in vec2 v_uv;        texture coordinates of the drawn source rectangle
//     in vec2 v_local;     position inside the drawn rectangle in its own
//                          pixels: (0,0) top-left to (w,h) bottom-right
//     in vec2 v_size;      the drawn rectangle's size in its own pixels
//     in vec4 v_color;     the draw's colour, straight alpha
//     uniform sampler2D u_tex;  the texture drawn (white 1×1 when none);
//                               its texels are premultiplied: use
//                               tex_straight(uv) for straight alpha
// ("Its own pixels" are the units of the dst rectangle, before the
// transform stack; gl_FragCoord gives target pixels.)
// and any uniforms it declares itself (float, int, vec2/3/4 and arrays of
// float/vec3/vec4 up to 64 entries), set by name through set().
// Names starting with "u_" or "v_" are the renderer's own.
class Shader {
public:
    Shader() = default;
    bool valid() const { return d_ != nullptr; }
    explicit operator bool() const { return valid(); }
    // The compile/link log when building failed; empty on success.
    const std::string& error() const;

    // Parameters are remembered and uploaded when the shader next draws; a
    // parameter changed while quads drawn with this shader wait in the batch
    // flushes the batch first, so each draw sees the values set before it.
    // Unknown names are ignored (GL drops unused uniforms).
    void set(const std::string& name, float v);
    void set(const std::string& name, int v);
    void set(const std::string& name, float x, float y);
    void set(const std::string& name, float x, float y, float z);
    void set(const std::string& name, float x, float y, float z, float w);
    void set(const std::string& name, Color c);  // as vec4
    // Arrays: `count` entries (at most 64) of 1, 3 or 4 floats each, packed.
    void set_floats(const std::string& name, const float* v, int count);
    void set_vec3s(const std::string& name, const float* xyz, int count);
    void set_vec4s(const std::string& name, const float* xyzw, int count);

    struct Data;
    explicit Shader(std::shared_ptr<Data> d) : d_(std::move(d)) {}
    const std::shared_ptr<Data>& data() const { return d_; }

private:
    std::shared_ptr<Data> d_;
};

enum class Blend {
    Alpha,     // ordinary "over"
    Add,       // lights, glows: adds colour × alpha
    Multiply,  // darkens by the source colour
    Copy,      // replaces what is there, alpha included: the cheapest way to
               // lay down a picture that covers everything under it
};

// Where and how big the logical canvas sits in a window (see fit_canvas).
struct Fit {
    int canvas_w = 720, canvas_h = 1280;  // logical canvas size
    float scale = 1;                      // window pixels per canvas pixel
    int off_x = 0, off_y = 0;             // top-left of the canvas in the window
    int out_w = 720, out_h = 1280;        // canvas size on screen, window pixels
    bool whole = true;                    // scale is a whole number: sample nearest
};

// The portrait fit: the canvas is `width` wide and as tall as the window's
// shape gives, but never shorter than width × 16 / 9 (1280 for 720); it is
// scaled uniformly to fit, centred, with bars on the sides of windows wider
// than 9:16. Pure geometry, for any window size (sizes below 1 count as 1).
Fit fit_canvas(int window_w, int window_h, int width = 720);
// Window pixel → canvas pixel under a fit (may fall outside the canvas).
Vec2 window_to_canvas(const Fit& f, float wx, float wy);

struct RenderStats {
    int draw_calls = 0;  // since begin_frame
    int quads = 0;
};

class Renderer {
public:
    Renderer();  // needs a current GLES 3 context
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    bool ok() const;  // the built-in programs compiled

    // ---- textures ---------------------------------------------------------
    // A picture of the game data folder, loaded once and kept by path.
    // Missing or broken files give an invalid Texture (and a console line).
    Texture texture(const std::string& data_path);
    void forget_cached(const std::string& data_path);  // drop one from the cache
    void clear_cache();
    // From RGBA pixels (w * h * 4 bytes, straight alpha, rows top first).
    Texture make_texture(int w, int h, const uint8_t* rgba, bool linear = false);
    Texture make_texture(const Image& img, bool linear = false);
    // Replace a sub-rectangle of a texture (e.g. a glyph into a font atlas).
    void update_texture(const Texture& t, int x, int y, int w, int h, const uint8_t* rgba);
    void set_linear(const Texture& t, bool linear);

    // ---- shaders ----------------------------------------------------------
    // A fragment program from a file of the data folder (see Shader). A file
    // that fails to load or compile gives a Shader that is invalid when the
    // file is missing, or valid() with error() set and drawing nothing.
    Shader shader(const std::string& data_path);
    Shader shader_from_source(const std::string& fragment_source);

    // ---- targets ----------------------------------------------------------
    RenderTarget make_target(int w, int h);
    // Draw into `t` from now on (nullptr: back to the frame's canvas). A
    // target starts with no transform and no clip; going back to the canvas
    // brings back the canvas's own transform and clips, so a screen can draw
    // into a target in the middle of its frame. Does not clear.
    void set_target(const RenderTarget* t);
    // Draw into `t` until the matching pop_target, which goes back to
    // whatever was drawn into before (the canvas or another target) with its
    // transform and clips as they were. Pushes nest; use these when the
    // caller itself may be drawing into a target (screenshots, a picture in
    // a picture). A push of an invalid target draws into nothing until popped.
    void push_target(const RenderTarget& t);
    void pop_target();
    void clear(Color c);  // the whole current target, ignoring the clip

    // ---- frames -----------------------------------------------------------
    // Starts a frame on the logical canvas (an offscreen target the renderer
    // keeps, resized when the size changes), cleared to `bg`.
    void begin_frame(int canvas_w, int canvas_h, Color bg = BLACK);
    // Starts a frame drawn straight into the window's own framebuffer, w × h
    // window pixels, when the window is exactly the canvas (scale 1, no
    // bars): the same drawing, without the offscreen canvas and the
    // full-screen copy of it, which on a software rasterizer costs as much
    // as drawing a whole field. blit_canvas then does nothing, and canvas()
    // is empty until the next begin_frame.
    void begin_window_frame(int w, int h, Color bg = BLACK);
    bool window_frame() const;  // the current frame goes straight to the window
    // Finishes the canvas (flushes everything drawn).
    void end_frame();
    // Draws the finished canvas into the window's framebuffer under `fit`:
    // bars black, nearest sampling when the scale is whole, linear otherwise.
    // The platform calls it before swapping.
    void blit_canvas(int window_w, int window_h, const Fit& fit);
    const RenderTarget& canvas() const;
    RenderStats stats() const;

    // The current target's pixels (the canvas by default) as a straight-alpha
    // image, rows top first. Flushes first.
    Image read_pixels();
    bool save_png(const std::string& path);  // read_pixels().save_png(path)
    // The window's own framebuffer as blit_canvas left it (call before the
    // swap): what the player sees, bars included.
    Image read_window_pixels(int window_w, int window_h);

    // ---- state ------------------------------------------------------------
    // Everything drawn after is moved by (dx, dy) then scaled by s, on top of
    // the current transform: point p → parent(p * s + (dx, dy)).
    void push_transform(float dx, float dy, float s = 1);
    void pop_transform();
    // Clip rectangles in the current coordinates; nested ones intersect.
    void push_clip(Rect r);
    void pop_clip();
    void set_blend(Blend b);
    Blend blend() const;

    // ---- drawing ----------------------------------------------------------
    // Draws the `src` rectangle of `tex` (texture pixels) into `dst`, tinted by
    // `mod`, rotated by `rotation` radians (clockwise on screen) about
    // `origin` — a point relative to dst's top-left; the rectangle's centre
    // when not given — mirrored left-right when flip_x.
    void draw(const Texture& tex, Rect src, Rect dst, Color mod = WHITE, float rotation = 0,
              std::optional<Vec2> origin = std::nullopt, bool flip_x = false);
    // The whole texture into `dst`.
    void draw(const Texture& tex, Rect dst, Color mod = WHITE);
    // The whole texture at (x, y) scaled by `scale`.
    void draw(const Texture& tex, float x, float y, float scale = 1, Color mod = WHITE);
    // Any four corners (top-left, top-right, bottom-right, bottom-left) in the
    // current coordinates, for squashes and skews.
    void draw_quad(const Texture& tex, Rect src, const Vec2 corners[4], Color mod = WHITE);
    // A render target's picture, like a texture.
    void draw(const RenderTarget& t, Rect dst, Color mod = WHITE);

    void rect(Rect r, Color c);
    // Outline inside the rectangle, `width` thick.
    void rect_outline(Rect r, float width, Color c);
    void line(float x0, float y0, float x1, float y1, float width, Color c);
    // Circles are polygons fine enough for their size; an outline is 1 unit
    // thick unless given.
    void circle(float cx, float cy, float r, Color c, bool filled = true, float width = 1);

    // Nine-slice: the image's corners (margins in image pixels: left, top,
    // right, bottom) are drawn at `scale` screen pixels per image pixel, the
    // edges stretch along, the centre fills. A 3-pixel margin at scale 3 is
    // 9 screen pixels. A dst smaller than the corners shrinks them evenly.
    struct Margins {
        float l = 3, t = 3, r = 3, b = 3;
    };
    void nine(const Texture& tex, Margins m, Rect dst, float scale = 1, Color mod = WHITE);
    void nine(const Texture& tex, Rect src, Margins m, Rect dst, float scale = 1, Color mod = WHITE);

    // A rectangle filled by a shader, with or without a texture behind it
    // (u_tex, v_uv over src). The batch breaks around shader draws only when
    // the shader or its parameters change.
    void shade(const Shader& sh, Rect dst, Color mod = WHITE);
    // Only the `piece` of a shader-filled rectangle `whole` (both in the
    // current coordinates): v_local and v_size are those of `whole`, so a
    // shader can be run on just the parts of a picture that need it.
    void shade_piece(const Shader& sh, Rect whole, Rect piece, Color mod = WHITE);
    void shade(const Shader& sh, const Texture& tex, Rect src, Rect dst, Color mod = WHITE);

    // Sends everything batched so far.
    void flush();
    // Flushes and waits until the GPU has drawn it all (benchmarks, captures).
    void finish();

    struct Impl;

private:
    std::unique_ptr<Impl> m_;
};

}  // namespace plat
