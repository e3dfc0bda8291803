// render.cpp — the batched GLES 3.0 renderer behind plat::Renderer.
//
// One vertex format and one quad index buffer serve every primitive: shapes
// are quads (circles are fans of degenerate quads), so every draw call is a
// glDrawElements over a run of quads that share texture, program, blend and
// scissor. All colour is premultiplied on the GPU side (textures at upload,
// tints in the shader), which lets render targets hold translucent pictures
// and be drawn again without dark fringes; read_pixels turns it back.
//
// Targets: the canvas and every RenderTarget are framebuffer objects whose
// texel row 0 is the picture's top row (as uploaded images are), so all of
// them are drawn and read without flips; only the window's own framebuffer
// (blit_canvas) has y going up.
#include "platform/render.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/files.h"

namespace plat {

// ---- small value types -------------------------------------------------------------

Rect Rect::intersect(const Rect& o) const {
    // Works on edges rather than sizes. Rectangles that merely touch count as not overlapping:
    // {0,0,10,10} with {10,0,5,5} gives x0 = x1 = 10, so the result has zero size at (10,0)
    // instead of a negative width.
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(right(), o.right()), y1 = std::min(bottom(), o.bottom());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Packs the pixel as red in the top byte down to alpha in the lowest, so opaque red is 0xFF0000FF.
// A point outside the picture, or an invalid picture, reads as 0, which is also what a fully
// transparent black pixel gives.
uint32_t Image::at(int x, int y) const {
    if (!valid() || x < 0 || y < 0 || x >= w || y >= h) return 0;
    const uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Chooses the canvas height from the window's shape, then one scale for both axes. A 1080x2400
// window at width 720 gives a 720x1600 canvas at scale 1.5 with no bars. A 1920x1080 window would
// give height 405, so the minimum 1280 holds: scale 0.84375, drawn size 608x1080, off_x 656. Zero
// or negative sizes are raised to 1 before the divisions.
Fit fit_canvas(int window_w, int window_h, int width) {
    Fit f;
    int ww = std::max(1, window_w), wh = std::max(1, window_h);
    width = std::max(1, width);
    // Adding 8 before dividing by 9 rounds up: width 100 gives 1608 / 9 = 178, where 16:9 exactly
    // would be 177.78.
    int min_h = (width * 16 + 8) / 9;  // 1280 for 720
    f.canvas_w = width;
    // As tall as the window's shape allows; integer maths so 9:16 windows of
    // any size give exactly 1280.
    int64_t shaped = (int64_t(width) * wh) / ww;
    // The floor at min_h is what puts bars at the sides of a wide window: the canvas stops getting
    // shorter and the height alone then sets the scale.
    f.canvas_h = int(std::max<int64_t>(min_h, shaped));
    float sx = float(ww) / float(f.canvas_w), sy = float(wh) / float(f.canvas_h);
    f.scale = std::min(sx, sy);
    // A scale within 1e-4 of a whole number is snapped to it, so float error cannot cost the
    // window its sharp nearest-neighbour copy; blit_canvas picks the filter from f.whole. The r >=
    // 1 test keeps a tiny scale that rounds to 0 from being snapped to 0.
    float r = std::round(f.scale);
    f.whole = r >= 1 && std::fabs(f.scale - r) < 1e-4f;
    if (f.whole) f.scale = r;
    // Rounding could carry the drawn size past the window, so it is capped there. When the
    // leftover space is odd, the integer halving below leaves the extra pixel on the right or at
    // the bottom.
    f.out_w = std::min(ww, int(std::lround(f.canvas_w * f.scale)));
    f.out_h = std::min(wh, int(std::lround(f.canvas_h * f.scale)));
    f.off_x = (ww - f.out_w) / 2;
    f.off_y = (wh - f.out_h) / 2;
    return f;
}

// Undoes the placement computed by fit_canvas. With the 1920x1080 fit (off_x 656, out_w 608), wx
// 656 maps to 0 and wx 1264 maps to exactly 720. Points on the bars are not clamped: they come out
// below 0 or beyond the canvas size.
Vec2 window_to_canvas(const Fit& f, float wx, float wy) {
    float s = f.scale > 0 ? f.scale : 1;
    // out_w may be rounded; map by the drawn size so the far edge is exact.
    float kx = f.out_w > 0 ? float(f.canvas_w) / float(f.out_w) : 1 / s;
    float ky = f.out_h > 0 ? float(f.canvas_h) / float(f.out_h) : 1 / s;
    return {(wx - f.off_x) * kx, (wy - f.off_y) * ky};
}

// ---- GL objects ----------------------------------------------------------------------

struct Texture::Data {
    GLuint id = 0;
    int w = 0, h = 0;
    bool linear = false;
    std::weak_ptr<bool> alive;  // the context that owns the name
    // The GL name is deleted only while the renderer's alive flag still exists. A handle that
    // outlives the renderer just lets go, because by then the name may mean nothing or the context
    // may be gone.
    ~Data() {
        if (id && !alive.expired()) glDeleteTextures(1, &id);
    }
};
int Texture::w() const { return d_ ? d_->w : 0; }
int Texture::h() const { return d_ ? d_->h : 0; }
unsigned Texture::gl_id() const { return d_ ? d_->id : 0; }

// A framebuffer together with the texture attached as its colour. The texture is a shared handle
// of its own, so one obtained through texture() stays usable after the framebuffer itself has been
// deleted.
struct RenderTarget::Data {
    GLuint fbo = 0;
    Texture tex;
    std::weak_ptr<bool> alive;
    ~Data() {
        if (fbo && !alive.expired()) glDeleteFramebuffers(1, &fbo);
    }
};
int RenderTarget::w() const { return d_ ? d_->tex.w() : 0; }
int RenderTarget::h() const { return d_ ? d_->tex.h() : 0; }
Texture RenderTarget::texture() const { return d_ ? d_->tex : Texture(); }

// One active uniform as the linked program reports it; size is the number of array elements, 1 for
// a plain uniform.
struct Uniform {
    GLint loc = -1;
    GLenum type = 0;
    GLint size = 1;
};
// A value set by name, held on the CPU until a batch with this shader is drawn, since glUniform
// calls act on the program in use at that moment. v holds comps * count floats.
struct Param {
    int comps = 1;  // floats per entry
    bool as_int = false;
    std::vector<float> v;
    int count = 1;
    bool dirty = true;
};

struct Shader::Data {
    GLuint prog = 0;
    GLint proj_loc = -1, tex_loc = -1;
    std::string error;
    std::map<std::string, Uniform> uniforms;
    std::map<std::string, Param> params;
    // True when at least one parameter awaits upload; it lets upload_params return at once for a
    // shader whose values have not changed.
    bool dirty = false;
    // A plain pointer that does not keep the renderer alive; put() follows it only after checking
    // the alive flag.
    Renderer::Impl* owner = nullptr;
    std::weak_ptr<bool> alive;
    ~Data() {
        if (prog && !alive.expired()) glDeleteProgram(prog);
    }
};

// ---- the renderer's state ------------------------------------------------------------------

namespace {

// Positions are already in target pixels, as transforms are applied on the CPU. Colour is
// straight, not premultiplied. lx, ly is the place inside the drawn rectangle and sw, sh its size,
// which reach user shaders as v_local and v_size. The attribute pointers set up in the constructor
// depend on this layout.
struct Vert {
    float x, y, u, v;
    float r, g, b, a;
    float lx, ly, sw, sh;
};

constexpr int MAX_QUADS = 16384;  // 65536 vertices: the most a GLushort index reaches

// Scales first, then moves: with s = 2 and dx = 10, x = 3 lands on 16. The defaults are the
// identity.
struct Xf {
    float dx = 0, dy = 0, s = 1;
    Vec2 apply(float x, float y) const { return {x * s + dx, y * s + dy}; }
};

// Takes pixel positions to clip space with u_proj: xy is the scale and zw the offset, both
// supplied by flush() for the current target. The four input names are tied to fixed attribute
// slots in link().
const char* VERT_SRC = R"(#version 300 es
in vec2 a_pos;
in vec2 a_uv;
in vec4 a_col;
in vec4 a_loc;
uniform vec4 u_proj;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec2 v_size;
void main() {
    v_uv = a_uv;
    v_color = a_col;
    v_local = a_loc.xy;
    v_size = a_loc.zw;
    gl_Position = vec4(a_pos * u_proj.xy + u_proj.zw, 0.0, 1.0);
}
)";

// The texel is premultiplied already, so the tint is premultiplied here before the two are
// multiplied. A white texel tinted (1, 0, 0, 0.5) gives (0.5, 0, 0, 0.5), the form apply_blend
// expects.
const char* BASE_FRAG = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    o_color = texture(u_tex, v_uv) * vec4(v_color.rgb * v_color.a, v_color.a);
}
)";

// The same picture for a batch whose quads all share one colour: the colour
// from a uniform instead of interpolated per fragment, worked the way
// BASE_FRAG works it so the result is the same to the bit; for untinted
// batches not even the multiply. A software
// rasterizer pays for every interpolated value and every multiply per
// pixel: an untinted full-screen copy costs a third less this way.
const char* ONE_COLOR_FRAG = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_tex;
uniform vec4 u_col;
out vec4 o_color;
void main() {
    o_color = texture(u_tex, v_uv) * vec4(u_col.rgb * u_col.a, u_col.a);
}
)";

// For batches tinted opaque white, where the multiply in the base program would change nothing.
const char* PLAIN_FRAG = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_tex;
out vec4 o_color;
void main() {
    o_color = texture(u_tex, v_uv);
}
)";

// Goes in front of a user's source, which must define vec4 shade() and return a straight colour.
// tex_straight() divides the alpha back out of a texel, with a guard for zero alpha. The #line
// directive restarts the numbering, so compile errors are counted in the user's own lines.
const char* USER_HEAD = R"(#version 300 es
precision highp float;
precision highp int;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec2 v_size;
uniform sampler2D u_tex;
out vec4 o_color_;
vec4 tex_straight(vec2 uv) {
    vec4 t = texture(u_tex, uv);
    return t.a > 0.0 ? vec4(t.rgb / t.a, t.a) : vec4(0.0);
}
#line 1
)";

// Calls the user's shade() and premultiplies its result, so user shaders feed the same blend
// functions as the built-in programs.
const char* USER_TAIL = R"(
void main() {
    vec4 c = shade();
    o_color_ = vec4(c.rgb * c.a, c.a);
}
)";

// Returns 0 on failure, with the driver's message appended to log and the shader object deleted;
// otherwise the caller owns the shader.
GLuint compile(GLenum kind, const std::string& src, std::string* log) {
    GLuint s = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[4096];
        GLsizei n = 0;
        glGetShaderInfoLog(s, sizeof buf, &n, buf);
        *log += std::string(buf, size_t(n));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Builds a program from two sources, or returns 0 with the reason in log. The fragment source is
// not compiled when the vertex one fails, so log holds the first failure.
GLuint link(const std::string& vs, const std::string& fs, std::string* log) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, log);
    GLuint f = v ? compile(GL_FRAGMENT_SHADER, fs, log) : 0;
    if (!v || !f) {
        if (v) glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // Attribute slots take effect at link time, so they must be bound before glLinkProgram. The
    // same four slots in each program let a single vertex array serve them all.
    glBindAttribLocation(p, 0, "a_pos");
    glBindAttribLocation(p, 1, "a_uv");
    glBindAttribLocation(p, 2, "a_col");
    glBindAttribLocation(p, 3, "a_loc");
    glLinkProgram(p);
    // Attached shaders are merely marked for deletion here and go away together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[4096];
        GLsizei n = 0;
        glGetProgramInfoLog(p, sizeof buf, &n, buf);
        *log += std::string(buf, size_t(n));
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Multiplies colour by alpha in a copy, leaving the caller's pixels alone. Adding 127 rounds to
// nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
std::vector<uint8_t> premultiplied(const uint8_t* rgba, size_t px) {
    std::vector<uint8_t> out(rgba, rgba + px * 4);
    for (size_t i = 0; i < px; ++i) {
        uint8_t* p = &out[i * 4];
        unsigned a = p[3];
        // At alpha 255 the formula returns the same value, so opaque pixels skip the work.
        if (a == 255) continue;
        for (int c = 0; c < 3; ++c) p[c] = uint8_t((p[c] * a + 127) / 255);
    }
    return out;
}

}  // namespace

// Holds the batch and the state it will be drawn with. Quads gather in verts while they share
// texture, shader, blend, clip and target; whatever changes one of these must call flush() first,
// because flush() reads the state at the time of drawing, not at the time a quad was added.
struct Renderer::Impl {
    // Textures, targets and shaders keep weak references to this flag. The renderer's destructor
    // resets it last, and from then on their destructors make no GL calls.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool ok = false;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint base_prog = 0;
    GLint base_proj = -1, base_tex = -1;
    // Programs for batches of one colour (see ONE_COLOR_FRAG).
    GLuint one_prog = 0, plain_prog = 0;
    GLint one_proj = -1, one_tex = -1, one_col = -1, plain_proj = -1, plain_tex = -1;
    bool one_color = true;  // every waiting quad has batch_color
    Color batch_color;
    Texture white;
    Shader stacked;  // draw_stacked's program, built on first use
    bool stacked_tried = false;
    std::unordered_map<std::string, Texture> cache;

    // Four vertices for each waiting quad, in the corner order the index buffer expects.
    std::vector<Vert> verts;
    // What the waiting quads share.
    GLuint cur_tex = 0;
    // Null means the built-in programs. The pointer does not own the shader; keep_shader does so
    // for as long as quads wait.
    Shader::Data* cur_shader = nullptr;
    // Held so that a texture or shader dropped by its owner mid-batch still
    // exists when the batch is drawn.
    std::shared_ptr<Texture::Data> keep_tex;
    std::shared_ptr<Shader::Data> keep_shader;
    Blend blend = Blend::Alpha;

    // The target drawn into.
    RenderTarget canvas;
    std::shared_ptr<RenderTarget::Data> target;  // null: the canvas
    // The framebuffer flush() binds; 0 is the window's own.
    GLuint fbo = 0;
    // Kept at 1 or more wherever they are set, since the projection in flush() divides by them.
    int tw = 1, th = 1;
    bool window_fb = false;  // y up: while blitting, or while the frame is drawn straight into the window
    // The frame is drawn straight into the window's framebuffer (the window
    // is exactly the canvas): "the canvas" is the window, nothing is copied.
    bool direct = false;
    int win_w = 1, win_h = 1;
    // Each entry already includes those beneath it, so drawing needs only the top one.
    std::vector<Xf> xfs;
    std::vector<Rect> clips;  // effective, in target pixels
    RenderStats stats;

    const Xf& xf() const {
        static const Xf id;
        return xfs.empty() ? id : xfs.back();
    }

    void bind_target() {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, tw, th);
    }

    // The canvas's transform and clip stacks while a target is drawn into.
    std::vector<Xf> canvas_xfs;
    std::vector<Rect> canvas_clips;
    bool on_canvas = true;

    // What push_target left behind, to come back to.
    struct Saved {
        // Includes the canvas's set-aside stacks as well as the current ones, so that a
        // set_target() made between a push and its pop cannot disturb the outer state.
        std::shared_ptr<RenderTarget::Data> target;
        bool on_canvas = true;
        std::vector<Xf> xfs, canvas_xfs;
        std::vector<Rect> clips, canvas_clips;
    };
    std::vector<Saved> pushed;

    // Switching to a target saves the canvas's stacks and starts the target
    // with none; switching back to the canvas brings them back.
    void switch_target(const std::shared_ptr<RenderTarget::Data>& t) {
        // During blit_canvas the window framebuffer is bound without being the canvas, hence the
        // window_fb test; in direct mode the window is the canvas. Asking for the canvas while
        // already on it returns early, which leaves its transforms and clips in place.
        const bool canvas_now = on_canvas && (!window_fb || direct);
        if (!t && canvas_now) return;
        flush();
        // Saved only when leaving the canvas. A switch from one target straight to another must
        // not overwrite the canvas's stacks with the first target's.
        if (canvas_now && t) {
            canvas_xfs = xfs;
            canvas_clips = clips;
        }
        use_target(t);
        if (!t) {
            // use_target() has just emptied both stacks, so the canvas's own can be put back only
            // after it.
            xfs = std::move(canvas_xfs);
            clips = std::move(canvas_clips);
            canvas_xfs.clear();
            canvas_clips.clear();
        }
    }

    // Makes t, or the canvas when null, the place to draw and empties the transform and clip
    // stacks; callers that need the stacks restore them afterwards. The flush comes first because
    // the waiting quads belong to the old framebuffer.
    void use_target(const std::shared_ptr<RenderTarget::Data>& t) {
        flush();
        target = t;
        on_canvas = !t;
        xfs.clear();
        clips.clear();
        // In direct mode the canvas is framebuffer 0 at the window's size, and window_fb turns on
        // the y flip in flush() and read_pixels().
        if (!t && direct) {
            fbo = 0;
            tw = win_w;
            th = win_h;
            window_fb = true;
            bind_target();
            return;
        }
        // Before a canvas exists there is nothing to bind but framebuffer 0, with a size of 1x1 to
        // keep the projection finite.
        const RenderTarget::Data* d = t ? t.get() : (canvas ? canvas.data().get() : nullptr);
        fbo = d ? d->fbo : 0;
        tw = d ? std::max(1, d->tex.w()) : 1;
        th = d ? std::max(1, d->tex.h()) : 1;
        window_fb = false;
        xfs.clear();
        clips.clear();
        bind_target();
    }

    // The factors assume premultiplied source colour, which is why the source factor for ordinary
    // blending is GL_ONE and not GL_SRC_ALPHA.
    void apply_blend(Blend b) {
        if (b == Blend::Copy) {
            glDisable(GL_BLEND);
            return;
        }
        glEnable(GL_BLEND);
        switch (b) {
            case Blend::Alpha:
                // Source over target: 0.5 premultiplied at alpha 0.5 over 0.2 gives 0.5 + 0.2 *
                // 0.5 = 0.6. Alpha builds up the same way, so a translucent target stays correctly
                // premultiplied.
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case Blend::Add:
                // Colour is added and the target's alpha is kept, so light can be drawn on a
                // translucent target without making it more opaque. Colour may then exceed alpha,
                // which read_pixels() allows for.
                glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case Blend::Multiply:
                // Works out as target * (source + 1 - alpha), so a transparent source changes
                // nothing. A straight 0.4 at alpha 0.5 is stored as 0.2 and multiplies the target
                // by 0.2 + 0.5 = 0.7, halfway between 1 and 0.4. The target's alpha is kept.
                glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
                break;
            case Blend::Copy:
                break;
        }
    }

    // Sends changed parameters to the program in use, so flush() must call glUseProgram for this
    // shader beforehand. A parameter stays stored after upload, and GL keeps its value in the
    // program between draws.
    void upload_params(Shader::Data& s) {
        if (!s.dirty) return;
        for (auto& [name, p] : s.params) {
            if (!p.dirty) continue;
            p.dirty = false;
            // A name the program does not have, for example a uniform the compiler dropped as
            // unused, is skipped quietly and its dirty flag stays cleared.
            auto it = s.uniforms.find(name);
            if (it == s.uniforms.end()) continue;
            const Uniform& u = it->second;
            // An array longer than the uniform is cut to the uniform's length; a shorter one sets
            // just the leading elements.
            int n = std::min(p.count, int(u.size));
            if (n <= 0) continue;
            // The uniform's declared type decides, not the set() overload used: a float given to
            // an int uniform is rounded, so 2.6 arrives as 3. For these types only
            // single-component values are sent.
            bool is_int = u.type == GL_INT || u.type == GL_BOOL || u.type == GL_SAMPLER_2D;
            if (is_int) {
                std::vector<GLint> iv(p.v.size());
                for (size_t i = 0; i < p.v.size(); ++i) iv[i] = GLint(std::lround(p.v[i]));
                if (p.comps == 1) glUniform1iv(u.loc, n, iv.data());
                continue;
            }
            // The component count must match the declared type. Setting a four-part colour on a
            // vec3 uniform uploads nothing and leaves its old value.
            switch (u.type) {
                case GL_FLOAT:
                    if (p.comps == 1) glUniform1fv(u.loc, n, p.v.data());
                    break;
                case GL_FLOAT_VEC2:
                    if (p.comps == 2) glUniform2fv(u.loc, n, p.v.data());
                    break;
                case GL_FLOAT_VEC3:
                    if (p.comps == 3) glUniform3fv(u.loc, n, p.v.data());
                    break;
                case GL_FLOAT_VEC4:
                    if (p.comps == 4) glUniform4fv(u.loc, n, p.v.data());
                    break;
                default:
                    break;
            }
        }
        s.dirty = false;
    }

    // Draws the waiting quads with the current target, blend and clip in one call, then empties
    // the batch. With nothing waiting it makes no GL call at all, so callers may use it freely
    // before changing state.
    void flush() {
        if (verts.empty()) return;
        bind_target();
        apply_blend(blend);
        if (clips.empty()) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            const Rect& c = clips.back();
            // Edges are rounded, not the width, so neighbouring clips meet without a gap or an
            // overlap: x = 10.4 with width 5.2 covers pixels 10 to 16, and a clip beginning at
            // 15.6 starts at 16.
            int x0 = int(std::lround(c.x)), y0 = int(std::lround(c.y));
            int x1 = int(std::lround(c.right())), y1 = int(std::lround(c.bottom()));
            glEnable(GL_SCISSOR_TEST);
            // Framebuffer objects keep the picture's top at row 0; the
            // window's own rows run bottom-up.
            const int sy = window_fb ? th - y1 : y0;
            // In the window, a clip from y 100 to 300 in a height of 1280 starts at row 1280 - 300
            // = 980. The sizes are held at 0 or more because glScissor refuses negative ones.
            glScissor(x0, sy, std::max(0, x1 - x0), std::max(0, y1 - y0));
        }
        GLint proj_loc = base_proj, tex_loc = base_tex;
        const Color& k = batch_color;
        // A user shader wins; otherwise the cheapest built-in program that gives the same picture
        // is taken. A zero program, one that failed to build, falls through to the next choice and
        // finally to the base program.
        if (cur_shader) {
            glUseProgram(cur_shader->prog);
            proj_loc = cur_shader->proj_loc;
            tex_loc = cur_shader->tex_loc;
            upload_params(*cur_shader);
        } else if (one_color && plain_prog && k.r == 1 && k.g == 1 && k.b == 1 && k.a == 1) {
            glUseProgram(plain_prog);
            proj_loc = plain_proj;
            tex_loc = plain_tex;
        } else if (one_color && one_prog) {
            glUseProgram(one_prog);
            proj_loc = one_proj;
            tex_loc = one_tex;
            glUniform4f(one_col, k.r, k.g, k.b, k.a);
        } else {
            glUseProgram(base_prog);
        }
        // Maps 0..tw to -1..1 in x, so pixel 360 of 720 lands on 0. In a framebuffer object y = 0
        // goes to -1, its row 0; in the window y = 0 goes to +1, its top edge.
        float sy = window_fb ? -2.0f / th : 2.0f / th;
        glUniform4f(proj_loc, 2.0f / tw, sy, -1.0f, window_fb ? 1.0f : -1.0f);
        glUniform1i(tex_loc, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cur_tex ? cur_tex : white.gl_id());
        // The vertex array brings back the attribute layout and the index buffer recorded in the
        // constructor. Its pointers name the vertex buffer itself, so they stay valid when
        // glBufferData gives that buffer new storage.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Fresh storage of just the size needed: the driver need not wait for
        // the previous draw, and a frame of many small batches stays cheap.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vert)), verts.data(), GL_STREAM_DRAW);
        int quads = int(verts.size() / 4);
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        glBindVertexArray(0);
        stats.draw_calls++;
        stats.quads += quads;
        // The batch is cleared only after the draw: releasing keep_tex or keep_shader may delete
        // the last reference and with it the GL object just used.
        verts.clear();
        keep_tex.reset();
        keep_shader.reset();
        cur_tex = 0;
        cur_shader = nullptr;
    }

    // Prepares the batch for one more quad of this texture and program.
    void need(const Texture& tex, const std::shared_ptr<Shader::Data>& sh) {
        // Must run before a quad's vertices are added, since it may flush and start a new batch.
        // It flushes when the texture or shader differs, or when the batch has reached MAX_QUADS,
        // beyond which 16-bit indices cannot address vertices.
        GLuint id = tex.gl_id();
        if (!verts.empty() && (id != cur_tex || sh.get() != cur_shader)) flush();
        if (verts.size() >= size_t(MAX_QUADS) * 4) flush();
        if (id != cur_tex || !keep_tex) keep_tex = tex.data();
        cur_tex = id;
        cur_shader = sh.get();
        keep_shader = sh;
    }

    // A quad from four transformed corners (tl, tr, br, bl), uv box, local box.
    // Keeps track of whether the batch is still of one colour; call before
    // a quad's vertices go in.
    void note(const Color& k) {
        // The first quad of a batch sets the reference colour; one differing quad turns one_color
        // off until the batch is drawn, which sends the batch to the interpolating program.
        if (verts.empty()) {
            batch_color = k;
            one_color = true;
        } else if (one_color && (k.r != batch_color.r || k.g != batch_color.g || k.b != batch_color.b ||
                                 k.a != batch_color.a)) {
            one_color = false;
        }
    }

    // Applies the current transform to the corners, while the local box keeps the untransformed
    // size, so a shader's pattern measured in v_local scales along with the shape. Corners must
    // run clockwise from the top left to match the uv and index order.
    void quad(const Vec2 c[4], float u0, float v0, float u1, float v1, Color k, float lw, float lh) {
        note(k);
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        const float lx[4] = {0, lw, lw, 0}, ly[4] = {0, 0, lh, lh};
        for (int i = 0; i < 4; ++i) {
            Vec2 p = xf().apply(c[i].x, c[i].y);
            verts.push_back({p.x, p.y, us[i], vs[i], k.r, k.g, k.b, k.a, lx[i], ly[i], lw, lh});
        }
    }

    // An axis-aligned quad whose local box runs from (l0) to (l1) of a
    // larger rectangle of size (sw, sh): a piece of a shaded rectangle.
    void piece_quad(Rect d, Vec2 l0, Vec2 l1, float sw, float sh, Color k) {
        // The local box is given by the caller instead of starting at 0, and v_size is that of the
        // larger rectangle. The texture coordinates are all 0, so a shader used this way has to
        // work from v_local.
        note(k);
        const Vec2 c[4] = {{d.x, d.y}, {d.right(), d.y}, {d.right(), d.bottom()}, {d.x, d.bottom()}};
        const float lx[4] = {l0.x, l1.x, l1.x, l0.x}, ly[4] = {l0.y, l0.y, l1.y, l1.y};
        for (int i = 0; i < 4; ++i) {
            Vec2 p = xf().apply(c[i].x, c[i].y);
            verts.push_back({p.x, p.y, 0, 0, k.r, k.g, k.b, k.a, lx[i], ly[i], sw, sh});
        }
    }

    // Four corners already in target space (no transform): used for triangles.
    void raw_quad(const Vec2 c[4], Color k) {
        // Transforming these again would apply the scale and offset twice. The uv (0.5, 0.5) is
        // the middle of the 1x1 white texture, so the tint alone shows.
        note(k);
        for (int i = 0; i < 4; ++i) verts.push_back({c[i].x, c[i].y, 0.5f, 0.5f, k.r, k.g, k.b, k.a, 0, 0, 0, 0});
    }

    void axis_quad(Rect d, float u0, float v0, float u1, float v1, Color k) {
        const Vec2 c[4] = {{d.x, d.y}, {d.right(), d.y}, {d.right(), d.bottom()}, {d.x, d.bottom()}};
        quad(c, u0, v0, u1, v1, k, d.w, d.h);
    }

    // Takes straight RGBA and uploads it premultiplied. With null pixels the storage is allocated
    // but its contents are undefined, so make_target() clears it. A size of zero or less gives an
    // empty handle.
    Texture make(int w, int h, const uint8_t* rgba, bool linear) {
        if (w <= 0 || h <= 0) return {};
        auto d = std::make_shared<Texture::Data>();
        d->w = w;
        d->h = h;
        d->linear = linear;
        d->alive = alive;
        glGenTextures(1, &d->id);
        glBindTexture(GL_TEXTURE_2D, d->id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        std::vector<uint8_t> pm;
        if (rgba) pm = premultiplied(rgba, size_t(w) * h);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba ? pm.data() : nullptr);
        GLint f = linear ? GL_LINEAR : GL_NEAREST;
        // The filters must be set explicitly: GL's default minifying filter wants mipmaps, and
        // without them the texture would be incomplete and sample as black. Clamping keeps linear
        // filtering from blending in the opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        return Texture(d);
    }

    void set_filter(const Texture& t, bool linear) {
        if (!t.valid()) return;
        if (t.data()->linear == linear) return;
        // Filtering belongs to the texture object, so quads already waiting on it have to be drawn
        // before it changes.
        if (!verts.empty() && cur_tex == t.gl_id()) flush();
        t.data()->linear = linear;
        glBindTexture(GL_TEXTURE_2D, t.gl_id());
        GLint f = linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    RenderTarget make_target(int w, int h) {
        if (w <= 0 || h <= 0) return {};
        Texture t = make(w, h, nullptr, false);
        auto d = std::make_shared<RenderTarget::Data>();
        d->tex = t;
        d->alive = alive;
        glGenFramebuffers(1, &d->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, d->fbo);
        // Attaches the texture as the colour buffer, so drawing into the target is drawing into
        // that texture.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.gl_id(), 0);
        GLenum st = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glClearColor(0, 0, 0, 0);
        // A scissor left over from an earlier batch would confine the clear to a part of the new
        // target. The next flush() sets the scissor again for itself.
        glDisable(GL_SCISSOR_TEST);
        glClear(GL_COLOR_BUFFER_BIT);
        // Gives the binding back to the current target, as this may be called in the middle of a
        // frame.
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        if (st != GL_FRAMEBUFFER_COMPLETE) {
            std::fprintf(stderr, "render: target %dx%d incomplete (0x%x)\n", w, h, st);
            return {};
        }
        return RenderTarget(d);
    }

    // Returns a handle even when the build fails, so the caller can read error(). The handle being
    // valid therefore does not mean it can draw; the drawing methods also test prog.
    Shader build_shader(const std::string& user) {
        auto d = std::make_shared<Shader::Data>();
        d->owner = this;
        d->alive = alive;
        std::string body = user;
        // A #version line would be a second one: the header has it.
        if (body.rfind("#version", 0) == 0) {
            size_t nl = body.find('\n');
            // The line goes, its newline stays (line numbers in the log
            // keep matching the source).
            if (nl == std::string::npos) body.clear();
            else body.erase(0, nl);
        }
        std::string log;
        d->prog = link(VERT_SRC, std::string(USER_HEAD) + body + USER_TAIL, &log);
        if (!d->prog) {
            d->error = log.empty() ? std::string("shader failed to build") : log;
            std::fprintf(stderr, "render: shader: %s\n", d->error.c_str());
            return Shader(d);
        }
        d->proj_loc = glGetUniformLocation(d->prog, "u_proj");
        d->tex_loc = glGetUniformLocation(d->prog, "u_tex");
        GLint n = 0;
        glGetProgramiv(d->prog, GL_ACTIVE_UNIFORMS, &n);
        for (GLint i = 0; i < n; ++i) {
            char name[256];
            GLsizei len = 0;
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(d->prog, GLuint(i), sizeof name, &len, &size, &type, name);
            std::string nm(name, size_t(len));
            // GL reports an array uniform as "name[0]". The suffix is cut so that the array can be
            // set by its plain name.
            if (nm.size() > 3 && nm.compare(nm.size() - 3, 3, "[0]") == 0) nm.resize(nm.size() - 3);
            Uniform u;
            u.loc = glGetUniformLocation(d->prog, name);
            u.type = type;
            u.size = size;
            d->uniforms[nm] = u;
        }
        return Shader(d);
    }
};

// ---- Shader parameters -------------------------------------------------------------------------

const std::string& Shader::error() const {
    // A static empty string gives an empty handle something lasting to return a reference to.
    static const std::string none;
    return d_ ? d_->error : none;
}

namespace {
// Stores a value for later upload; the shared end of the set() family. Setting a name again
// replaces its old value, and a shader that failed to build ignores the call. The count is held to
// 0..64 entries, so 100 vec3s keep the first 64, or 192 floats.
void put(Shader::Data* d, const std::string& name, int comps, bool as_int, const float* v, int count) {
    if (!d || !d->prog) return;
    count = std::clamp(count, 0, 64);
    if (count == 0) return;
    Renderer::Impl* r = d->owner;
    // Quads already waiting must see the old values.
    if (r && d->alive.lock() && !r->verts.empty() && r->cur_shader == d) r->flush();
    Param& p = d->params[name];
    p.comps = comps;
    p.as_int = as_int;
    p.count = count;
    p.v.assign(v, v + size_t(comps) * count);
    p.dirty = true;
    d->dirty = true;
}
}  // namespace

void Shader::set(const std::string& name, float v) { put(d_.get(), name, 1, false, &v, 1); }
// Integers travel as floats and are rounded back at upload, which is exact for magnitudes up to
// 16777216 (2^24).
void Shader::set(const std::string& name, int v) {
    float f = float(v);
    put(d_.get(), name, 1, true, &f, 1);
}
void Shader::set(const std::string& name, float x, float y) {
    const float v[2] = {x, y};
    put(d_.get(), name, 2, false, v, 1);
}
void Shader::set(const std::string& name, float x, float y, float z) {
    const float v[3] = {x, y, z};
    put(d_.get(), name, 3, false, v, 1);
}
void Shader::set(const std::string& name, float x, float y, float z, float w) {
    const float v[4] = {x, y, z, w};
    put(d_.get(), name, 4, false, v, 1);
}
void Shader::set(const std::string& name, Color c) { set(name, c.r, c.g, c.b, c.a); }
// In these array setters count means entries, not floats: v must hold count floats here, 3 * count
// for set_vec3s and 4 * count for set_vec4s.
void Shader::set_floats(const std::string& name, const float* v, int count) { put(d_.get(), name, 1, false, v, count); }
void Shader::set_vec3s(const std::string& name, const float* v, int count) { put(d_.get(), name, 3, false, v, count); }
void Shader::set_vec4s(const std::string& name, const float* v, int count) { put(d_.get(), name, 4, false, v, count); }

// ---- Renderer ----------------------------------------------------------------------------------

Renderer::Renderer() : m_(std::make_unique<Impl>()) {
    // Needs a current GL context. If the base program fails, the rest is skipped and ok() stays
    // false; the buffer names stay 0, so the destructor has nothing of them to delete.
    Impl& m = *m_;
    std::string log;
    m.base_prog = link(VERT_SRC, BASE_FRAG, &log);
    if (!m.base_prog) {
        std::fprintf(stderr, "render: base program: %s\n", log.c_str());
        return;
    }
    m.base_proj = glGetUniformLocation(m.base_prog, "u_proj");
    m.base_tex = glGetUniformLocation(m.base_prog, "u_tex");
    // Without these every batch takes the base program: slower, the same picture.
    std::string spare;
    m.one_prog = link(VERT_SRC, ONE_COLOR_FRAG, &spare);
    m.plain_prog = link(VERT_SRC, PLAIN_FRAG, &spare);
    if (m.one_prog) {
        m.one_proj = glGetUniformLocation(m.one_prog, "u_proj");
        m.one_tex = glGetUniformLocation(m.one_prog, "u_tex");
        m.one_col = glGetUniformLocation(m.one_prog, "u_col");
    }
    if (m.plain_prog) {
        m.plain_proj = glGetUniformLocation(m.plain_prog, "u_proj");
        m.plain_tex = glGetUniformLocation(m.plain_prog, "u_tex");
    }

    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    // The vertex array must be bound before the index buffer and the attribute pointers are set,
    // because it is what records them. The pointers also take the vertex buffer bound at that
    // moment.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(MAX_QUADS * 4 * sizeof(Vert)), nullptr, GL_STREAM_DRAW);
    std::vector<GLushort> idx(size_t(MAX_QUADS) * 6);
    for (int q = 0; q < MAX_QUADS; ++q) {
        // Quad 1 gets the indices 4, 5, 6, 6, 7, 4: two triangles sharing a diagonal. The last
        // quad starts at 16383 * 4 = 65532 and ends at 65535, just within a GLushort.
        GLushort b = GLushort(q * 4);
        GLushort* p = &idx[size_t(q) * 6];
        p[0] = b;
        p[1] = GLushort(b + 1);
        p[2] = GLushort(b + 2);
        p[3] = GLushort(b + 2);
        p[4] = GLushort(b + 3);
        p[5] = b;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLushort)), idx.data(), GL_STATIC_DRAW);
    const GLsizei st = sizeof(Vert);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, st, (void*)offsetof(Vert, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, st, (void*)offsetof(Vert, u));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, st, (void*)offsetof(Vert, r));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, st, (void*)offsetof(Vert, lx));
    glBindVertexArray(0);

    const uint8_t px[4] = {255, 255, 255, 255};
    m.white = m.make(1, 1, px, false);
    m.verts.reserve(size_t(MAX_QUADS) * 4);
    glDisable(GL_DEPTH_TEST);
    // Culling has to be off: the window's y flip and negative scales reverse a quad's winding, so
    // half the cases would vanish.
    glDisable(GL_CULL_FACE);
    m.ok = true;
}

// The context must still be current. The renderer's own handles are released first, while the
// alive flag is set, so that their destructors do delete their GL objects.
Renderer::~Renderer() {
    Impl& m = *m_;
    m.cache.clear();
    m.canvas = {};
    m.target.reset();
    m.white = {};
    m.stacked = {};
    if (m.base_prog) glDeleteProgram(m.base_prog);
    if (m.one_prog) glDeleteProgram(m.one_prog);
    if (m.plain_prog) glDeleteProgram(m.plain_prog);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    // Textures, targets and shaders that outlive us must not touch GL.
    m.alive.reset();
}

bool Renderer::ok() const { return m_->ok; }

// Loads through the cache, so repeated calls share one texture. A failed load is not remembered: a
// missing picture is looked for, and reported, on each call.
Texture Renderer::texture(const std::string& given) {
    // "/art/x.png" and "art/x.png" are one file, so one cache entry.
    size_t lead = given.find_first_not_of('/');
    const std::string path = lead == std::string::npos ? std::string() : given.substr(lead);
    auto it = m_->cache.find(path);
    if (it != m_->cache.end()) return it->second;
    std::optional<Image> img = load_image(path);
    if (!img) {
        std::fprintf(stderr, "render: no picture \"%s\"\n", path.c_str());
        return {};
    }
    Texture t = make_texture(*img);
    m_->cache[path] = t;
    return t;
}

// Strips leading slashes exactly as texture() does, or the key would not match. Handles already
// given out keep the old texture; the next texture() call loads the file anew.
void Renderer::forget_cached(const std::string& path) {
    size_t lead = path.find_first_not_of('/');
    m_->cache.erase(lead == std::string::npos ? std::string() : path.substr(lead));
}
void Renderer::clear_cache() { m_->cache.clear(); }

Texture Renderer::make_texture(int w, int h, const uint8_t* rgba, bool linear) {
    return m_->make(w, h, rgba, linear);
}
Texture Renderer::make_texture(const Image& img, bool linear) {
    if (!img.valid()) return {};
    return m_->make(img.w, img.h, img.rgba.data(), linear);
}

// Takes straight RGBA, tightly packed. A rectangle reaching outside the texture is refused whole
// rather than cut to fit.
void Renderer::update_texture(const Texture& t, int x, int y, int w, int h, const uint8_t* rgba) {
    if (!t.valid() || !rgba || w <= 0 || h <= 0) return;
    if (x < 0 || y < 0 || x + w > t.w() || y + h > t.h()) return;
    // Quads already waiting were meant to show the old pixels.
    if (!m_->verts.empty() && m_->cur_tex == t.gl_id()) m_->flush();
    std::vector<uint8_t> pm = premultiplied(rgba, size_t(w) * h);
    glBindTexture(GL_TEXTURE_2D, t.gl_id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pm.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::set_linear(const Texture& t, bool linear) { m_->set_filter(t, linear); }

// Compares the flag itself, so a texture from another renderer, or from one already destroyed, is
// not owned.
bool Renderer::owns(const Texture& t) const { return t.valid() && t.data()->alive.lock() == m_->alive; }

// Results are not cached: each call compiles again, so the caller should keep the handle. A
// missing file gives an empty handle, whereas a failed build gives one that carries error().
Shader Renderer::shader(const std::string& path) {
    std::optional<std::string> src = read_text(path);
    if (!src) {
        std::fprintf(stderr, "render: no shader \"%s\"\n", path.c_str());
        return {};
    }
    return m_->build_shader(*src);
}
Shader Renderer::shader_from_source(const std::string& src) { return m_->build_shader(src); }

RenderTarget Renderer::make_target(int w, int h) { return m_->make_target(w, h); }

// A null or invalid target means the canvas. This remembers no previous target; nested drawing
// goes through push_target() and pop_target().
void Renderer::set_target(const RenderTarget* t) { m_->switch_target(t && t->valid() ? t->data() : nullptr); }

// Saves the whole drawing state apart from the blend mode, which carries over into the target and
// back out again. Calls may nest, one saved record per push.
void Renderer::push_target(const RenderTarget& t) {
    Impl& m = *m_;
    m.flush();
    Impl::Saved sv;
    sv.target = m.target;
    sv.on_canvas = m.on_canvas;
    sv.xfs = m.xfs;
    sv.clips = m.clips;
    sv.canvas_xfs = m.canvas_xfs;
    sv.canvas_clips = m.canvas_clips;
    m.pushed.push_back(std::move(sv));
    m.use_target(t.valid() ? t.data() : nullptr);
    if (!t.valid()) {
        // Nowhere to draw: everything until the pop is clipped away.
        m.on_canvas = false;
        m.clips.push_back({0, 0, 0, 0});
    }
}

void Renderer::pop_target() {
    Impl& m = *m_;
    if (m.pushed.empty()) return;
    m.flush();
    Impl::Saved sv = std::move(m.pushed.back());
    m.pushed.pop_back();
    // use_target() empties the stacks and works out on_canvas afresh, so the saved values are put
    // back after it. A pop with nothing pushed does nothing.
    m.use_target(sv.target);
    m.on_canvas = sv.on_canvas;
    m.xfs = std::move(sv.xfs);
    m.clips = std::move(sv.clips);
    m.canvas_xfs = std::move(sv.canvas_xfs);
    m.canvas_clips = std::move(sv.canvas_clips);
}

// Fills the whole target whatever the clip stack says. Waiting quads are drawn first to keep the
// order of drawing, and the colour is premultiplied like everything else stored in a target.
void Renderer::clear(Color c) {
    Impl& m = *m_;
    m.flush();
    m.bind_target();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Starts a frame on the offscreen canvas, reallocating it only when the size changes. Stacks and
// pushed targets left unbalanced by the last frame are dropped, so they cannot leak into this one.
void Renderer::begin_frame(int cw, int ch, Color bg) {
    Impl& m = *m_;
    m.flush();
    cw = std::max(1, cw);
    ch = std::max(1, ch);
    m.direct = false;
    if (!m.canvas || m.canvas.w() != cw || m.canvas.h() != ch) m.canvas = m.make_target(cw, ch);
    m.stats = {};
    m.blend = Blend::Alpha;
    m.canvas_xfs.clear();
    m.canvas_clips.clear();
    m.pushed.clear();
    m.use_target(nullptr);
    clear(bg);
}

void Renderer::begin_window_frame(int w, int h, Color bg) {
    Impl& m = *m_;
    m.flush();
    // direct, win_w and win_h must be set before use_target(), which reads them to choose the
    // window as the canvas. canvas() is an empty target for as long as this mode lasts.
    m.direct = true;
    m.win_w = std::max(1, w);
    m.win_h = std::max(1, h);
    // The offscreen canvas is not needed while frames go straight to the window.
    m.canvas = {};
    m.stats = {};
    m.blend = Blend::Alpha;
    m.canvas_xfs.clear();
    m.canvas_clips.clear();
    m.pushed.clear();
    m.use_target(nullptr);
    clear(bg);
}

bool Renderer::window_frame() const { return m_->direct; }

void Renderer::end_frame() {
    // The quads must be drawn before the stacks go, as flush() still needs the clip.
    m_->flush();
    m_->xfs.clear();
    m_->clips.clear();
}

void Renderer::blit_canvas(int ww, int wh, const Fit& fit) {
    Impl& m = *m_;
    m.flush();
    // In direct mode the picture is in the window already.
    if (m.direct || !m.canvas) return;
    m.fbo = 0;
    m.tw = std::max(1, ww);
    m.th = std::max(1, wh);
    m.window_fb = true;
    m.xfs.clear();
    m.clips.clear();
    m.bind_target();
    glDisable(GL_SCISSOR_TEST);
    // Paints the bars: the quad below covers just the fitted area.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    Texture t = m.canvas.texture();
    // Linear filtering is for uneven scales only; it is switched back afterwards so that the
    // canvas texture is sampled sharply wherever else it is drawn.
    m.set_filter(t, !fit.whole);
    Blend keep = m.blend;
    m.blend = Blend::Alpha;
    m.need(t, nullptr);
    m.axis_quad({float(fit.off_x), float(fit.off_y), float(fit.out_w), float(fit.out_h)}, 0, 0, 1, 1, WHITE);
    m.flush();
    m.blend = keep;
    m.set_filter(t, false);
    // Back to the canvas for anything drawn after (screenshots, tests).
    m.use_target(nullptr);
}

const RenderTarget& Renderer::canvas() const { return m_->canvas; }
RenderStats Renderer::stats() const { return m_->stats; }

// Reads the current target, whichever it is, and returns straight RGBA with the top row first.
Image Renderer::read_pixels() {
    Impl& m = *m_;
    m.flush();
    m.bind_target();
    Image img;
    img.w = m.tw;
    img.h = m.th;
    img.rgba.resize(size_t(img.w) * img.h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.w, img.h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    if (m.window_fb) {  // the window's rows run bottom-up
        size_t row = size_t(img.w) * 4;
        std::vector<uint8_t> tmp(row);
        // Swaps rows from both ends towards the middle; with an odd height the middle row stays
        // where it is.
        for (int y = 0; y < img.h / 2; ++y) {
            uint8_t* a = &img.rgba[size_t(y) * row];
            uint8_t* b = &img.rgba[size_t(img.h - 1 - y) * row];
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
    }
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        unsigned a = img.rgba[i + 3];
        if (a == 0 || a == 255) continue;
        // Undoes premultiplying, rounded: 100 at alpha 128 gives (25500 + 64) / 128 = 199, so a
        // translucent 200 may return one step off. The cap at 255 matters after additive drawing,
        // where colour can exceed alpha.
        for (int c = 0; c < 3; ++c) img.rgba[i + c] = uint8_t(std::min(255u, (img.rgba[i + c] * 255u + a / 2) / a));
    }
    return img;
}

bool Renderer::save_png(const std::string& path) { return read_pixels().save_png(path); }

Image Renderer::read_window_pixels(int ww, int wh) {
    Impl& m = *m_;
    // The waiting quads belong to the current target, so they are drawn before the state is
    // pointed at the window. Afterwards drawing goes back to the canvas with empty transform and
    // clip stacks.
    m.flush();
    m.fbo = 0;
    m.tw = std::max(1, ww);
    m.th = std::max(1, wh);
    m.window_fb = true;
    Image img = read_pixels();
    m.use_target(nullptr);
    return img;
}

// Combines with the transform in force: under s = 2, dx = 10, pushing dx = 5, s = 3 gives s = 6,
// dx = 20, so x = 1 lands on 26. No flush is needed, as waiting vertices are already transformed.
void Renderer::push_transform(float dx, float dy, float s) {
    Impl& m = *m_;
    Xf p = m.xf();
    Xf n;
    n.s = p.s * s;
    n.dx = p.dx + dx * p.s;
    n.dy = p.dy + dy * p.s;
    m.xfs.push_back(n);
}

void Renderer::pop_transform() {
    if (!m_->xfs.empty()) m_->xfs.pop_back();
}

void Renderer::push_clip(Rect r) {
    Impl& m = *m_;
    // The waiting quads were added under the old clip, which flush() reads from the top of the
    // stack.
    m.flush();
    const Xf& x = m.xf();
    // The clip is fixed in target pixels here; transforms pushed later do not move it. A negative
    // scale turns the rectangle inside out, which the next two lines put right.
    Rect t{r.x * x.s + x.dx, r.y * x.s + x.dy, r.w * x.s, r.h * x.s};
    if (t.w < 0) t = {t.x + t.w, t.y, -t.w, t.h};
    if (t.h < 0) t = {t.x, t.y + t.h, t.w, -t.h};
    Rect whole{0, 0, float(m.tw), float(m.th)};
    // Intersecting with the clip in force means a nested clip can shrink the visible area but not
    // widen it.
    Rect base = m.clips.empty() ? whole : m.clips.back();
    m.clips.push_back(base.intersect(t));
}

void Renderer::pop_clip() {
    Impl& m = *m_;
    if (m.clips.empty()) return;
    m.flush();
    m.clips.pop_back();
}

void Renderer::set_blend(Blend b) {
    // Setting the same mode again keeps the batch going.
    if (b == m_->blend) return;
    m_->flush();
    m_->blend = b;
}
Blend Renderer::blend() const { return m_->blend; }

void Renderer::flush() { m_->flush(); }
void Renderer::finish() {
    m_->flush();
    glFinish();
}

// ---- drawing -----------------------------------------------------------------------------------------

namespace {
// No clip at all means nothing is cut; an empty top clip means nothing could show, so callers skip
// adding quads.
bool clipped_away(const Renderer::Impl& m) { return !m.clips.empty() && m.clips.back().empty(); }
}  // namespace

void Renderer::draw(const Texture& tex, Rect src, Rect dst, Color mod, float rot, std::optional<Vec2> origin,
                    bool flip_x) {
    Impl& m = *m_;
    if (!tex.valid() || clipped_away(m)) return;
    float iw = 1.0f / tex.w(), ih = 1.0f / tex.h();
    float u0 = src.x * iw, v0 = src.y * ih, u1 = src.right() * iw, v1 = src.bottom() * ih;
    if (flip_x) std::swap(u0, u1);
    m.need(tex, nullptr);
    if (rot == 0) {
        m.axis_quad(dst, u0, v0, u1, v1, mod);
        return;
    }
    // The pivot is measured from dst's top left corner and defaults to its centre. It is turned
    // before the current transform is applied.
    Vec2 o = origin ? *origin : Vec2{dst.w * 0.5f, dst.h * 0.5f};
    float ox = dst.x + o.x, oy = dst.y + o.y;
    float cs = std::cos(rot), sn = std::sin(rot);
    const float xs[4] = {dst.x, dst.right(), dst.right(), dst.x};
    const float ys[4] = {dst.y, dst.y, dst.bottom(), dst.bottom()};
    Vec2 c[4];
    for (int i = 0; i < 4; ++i) {
        float px = xs[i] - ox, py = ys[i] - oy;
        // y grows downward, so this turns clockwise on screen for rot > 0.
        c[i] = {ox + px * cs - py * sn, oy + px * sn + py * cs};
    }
    m.quad(c, u0, v0, u1, v1, mod, dst.w, dst.h);
}

void Renderer::draw(const Texture& tex, Rect dst, Color mod) {
    if (!tex.valid()) return;
    draw(tex, Rect{0, 0, float(tex.w()), float(tex.h())}, dst, mod);
}

void Renderer::draw(const Texture& tex, float x, float y, float scale, Color mod) {
    if (!tex.valid()) return;
    draw(tex, Rect{0, 0, float(tex.w()), float(tex.h())}, Rect{x, y, tex.w() * scale, tex.h() * scale}, mod);
}

// Maps src onto four free corners, given clockwise from the top left. The quad is drawn as two
// triangles, so a shape that is not a parallelogram shows a bend in the picture along the
// diagonal.
void Renderer::draw_quad(const Texture& tex, Rect src, const Vec2 corners[4], Color mod) {
    Impl& m = *m_;
    if (!tex.valid() || clipped_away(m)) return;
    float iw = 1.0f / tex.w(), ih = 1.0f / tex.h();
    m.need(tex, nullptr);
    float lw = std::hypot(corners[1].x - corners[0].x, corners[1].y - corners[0].y);
    float lh = std::hypot(corners[3].x - corners[0].x, corners[3].y - corners[0].y);
    m.quad(corners, src.x * iw, src.y * ih, src.right() * iw, src.bottom() * ih, mod, lw, lh);
}

void Renderer::draw(const RenderTarget& t, Rect dst, Color mod) {
    if (!t.valid()) return;
    draw(t.texture(), dst, mod);
}

namespace {
// What k copies leave uncovered, (1 − a)^k, by squaring over k's eight
// bits: no pow() with its own rounding, and a lone copy is drawn as is.
const char* STACKED_SRC = R"(
vec4 shade() {
    vec4 t = texture(u_tex, v_uv);
    int k = int(t.r * 255.0 + 0.5);
    if (t.a <= 0.0 || k <= 0) return vec4(0.0);
    if (k == 1) return v_color;  // exactly one ordinary draw
    float b = clamp(1.0 - v_color.a, 0.0, 1.0);
    float q = 1.0;
    for (int i = 0; i < 8; ++i) {
        if ((k & (1 << i)) != 0) q *= b;
        b *= b;
    }
    return vec4(v_color.rgb, 1.0 - q);
}
)";
}  // namespace

// Draws as if c had been laid down k times, k being the texel's red byte. With k = 3 and alpha
// 0.5, what stays uncovered is 0.5 * 0.25 = 0.125, so the alpha is 0.875. Uploads multiply red by
// alpha, so a count arrives unchanged only in opaque texels.
void Renderer::draw_stacked(const Texture& tex, Rect src, Rect dst, Color c) {
    Impl& m = *m_;
    if (!tex.valid() || dst.empty() || clipped_away(m)) return;
    if (!m.stacked_tried) {
        // Marked before building, so a failed build is not tried again on each call; the method
        // then draws nothing.
        m.stacked_tried = true;
        m.stacked = m.build_shader(STACKED_SRC);
    }
    if (!m.stacked.valid() || !m.stacked.data()->prog) return;
    float iw = 1.0f / tex.w(), ih = 1.0f / tex.h();
    m.need(tex, m.stacked.data());
    m.axis_quad(dst, src.x * iw, src.y * ih, src.right() * iw, src.bottom() * ih, c);
}

void Renderer::rect(Rect r, Color c) {
    Impl& m = *m_;
    if (r.empty() || clipped_away(m)) return;
    // Add and Multiply depend on what is already in the target, and a translucent fill lets it
    // show through, so neither can become a clear.
    if (c.a >= 1 && (m.blend == Blend::Alpha || m.blend == Blend::Copy)) {
        // An opaque fill over the whole target (a screen's background) is a
        // clear: the same picture, and a software rasterizer clears a frame
        // many times faster than it fills one.
        const Xf& x = m.xf();
        const float x0 = r.x * x.s + x.dx, y0 = r.y * x.s + x.dy;
        const float x1 = r.right() * x.s + x.dx, y1 = r.bottom() * x.s + x.dy;
        const bool covers = x0 <= 0 && y0 <= 0 && x1 >= float(m.tw) && y1 >= float(m.th);
        const bool unclipped = m.clips.empty() || (m.clips.back().x <= 0 && m.clips.back().y <= 0 &&
                                                   m.clips.back().right() >= float(m.tw) &&
                                                   m.clips.back().bottom() >= float(m.th));
        if (covers && unclipped) {
            clear(c);
            return;
        }
    }
    m.need(m.white, nullptr);
    m.axis_quad(r, 0.5f, 0.5f, 0.5f, 0.5f, c);
}

void Renderer::rect_outline(Rect r, float w, Color c) {
    if (r.empty() || w <= 0) return;
    // The border lies inside r and is at most half of either side: a 10x4 rectangle with w = 3
    // uses 2, and the side strips shrink to height 0. The sides run between the top and bottom
    // strips, so a translucent colour is not laid twice at the corners.
    w = std::min({w, r.w * 0.5f, r.h * 0.5f});
    rect({r.x, r.y, r.w, w}, c);
    rect({r.x, r.bottom() - w, r.w, w}, c);
    rect({r.x, r.y + w, w, r.h - 2 * w}, c);
    rect({r.right() - w, r.y + w, w, r.h - 2 * w}, c);
}

// A rectangle around the segment, with square ends that stop exactly at the end points. A segment
// of zero length has no direction and draws nothing, which also avoids dividing by 0.
void Renderer::line(float x0, float y0, float x1, float y1, float width, Color c) {
    Impl& m = *m_;
    if (width <= 0 || clipped_away(m)) return;
    float dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len <= 0) return;
    float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    m.need(m.white, nullptr);
    const Vec2 q[4] = {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}};
    m.quad(q, 0.5f, 0.5f, 0.5f, 0.5f, c, len, width);
}

void Renderer::circle(float cx, float cy, float r, Color c, bool filled, float width) {
    Impl& m = *m_;
    if (r <= 0 || clipped_away(m)) return;
    const Xf& x = m.xf();
    float rs = r * x.s;  // on-target radius decides the smoothness
    // More segments for larger circles: a target radius of 40 gives 30, one of 5 is raised to 12,
    // and one of 200 would give 150 but stops at 128.
    int n = std::clamp(int(std::ceil(rs * 0.75f)), 12, 128);
    m.need(m.white, nullptr);
    Vec2 ctr = x.apply(cx, cy);
    float step = 6.28318530718f / n;
    if (filled) {
        for (int i = 0; i < n; ++i) {
            float a0 = i * step, a1 = (i + 1) * step;
            Vec2 p0 = x.apply(cx + r * std::cos(a0), cy + r * std::sin(a0));
            Vec2 p1 = x.apply(cx + r * std::cos(a1), cy + r * std::sin(a1));
            const Vec2 q[4] = {ctr, p0, p1, p1};  // a triangle as a degenerate quad
            // need() ran once before the loop, but a circle adds up to 128 quads, so a full batch
            // must be caught here before its indices run out.
            if (m.verts.size() >= size_t(MAX_QUADS) * 4) m.need(m.white, nullptr);
            m.raw_quad(q, c);
        }
        return;
    }
    // The ring grows inwards from r; a width of r or more closes it to the centre.
    float ri = std::max(0.0f, r - width);
    for (int i = 0; i < n; ++i) {
        float a0 = i * step, a1 = (i + 1) * step;
        float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        const Vec2 q[4] = {x.apply(cx + r * c0, cy + r * s0), x.apply(cx + r * c1, cy + r * s1),
                           x.apply(cx + ri * c1, cy + ri * s1), x.apply(cx + ri * c0, cy + ri * s0)};
        if (m.verts.size() >= size_t(MAX_QUADS) * 4) m.need(m.white, nullptr);
        m.raw_quad(q, c);
    }
}

void Renderer::nine(const Texture& tex, Margins mg, Rect dst, float scale, Color mod) {
    if (!tex.valid()) return;
    nine(tex, Rect{0, 0, float(tex.w()), float(tex.h())}, mg, dst, scale, mod);
}

void Renderer::nine(const Texture& tex, Rect src, Margins mg, Rect dst, float scale, Color mod) {
    if (!tex.valid() || dst.empty()) return;
    // Margins can never exceed the picture itself.
    mg.l = std::clamp(mg.l, 0.0f, src.w);
    // Left and top margins take precedence; right and bottom get at most what is left of the
    // picture.
    mg.r = std::clamp(mg.r, 0.0f, src.w - mg.l);
    mg.t = std::clamp(mg.t, 0.0f, src.h);
    mg.b = std::clamp(mg.b, 0.0f, src.h - mg.t);
    float l = mg.l * scale, r = mg.r * scale, t = mg.t * scale, b = mg.b * scale;
    // When the corners do not fit, both shrink in proportion: two 16-wide corners in a width of 20
    // are scaled by 0.625 to 10 each, which leaves no middle column.
    if (l + r > dst.w && l + r > 0) {
        float k = dst.w / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > dst.h && t + b > 0) {
        float k = dst.h / (t + b);
        t *= k;
        b *= k;
    }
    const float sx[4] = {src.x, src.x + mg.l, src.right() - mg.r, src.right()};
    const float sy[4] = {src.y, src.y + mg.t, src.bottom() - mg.b, src.bottom()};
    const float dx[4] = {dst.x, dst.x + l, dst.right() - r, dst.right()};
    const float dy[4] = {dst.y, dst.y + t, dst.bottom() - b, dst.bottom()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            Rect s{sx[i], sy[j], sx[i + 1] - sx[i], sy[j + 1] - sy[j]};
            Rect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            // Strips of no size are skipped, so zero margins turn the nine pieces into three or
            // one.
            if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
            draw(tex, s, d, mod);
        }
}

// Runs a shader over dst with the white texture bound: v_uv goes from 0 to 1, v_local from 0 to
// dst's size, and mod arrives as v_color.
void Renderer::shade(const Shader& sh, Rect dst, Color mod) {
    Impl& m = *m_;
    if (!sh.valid() || !sh.data()->prog || dst.empty() || clipped_away(m)) return;
    m.need(m.white, sh.data());
    m.axis_quad(dst, 0, 0, 1, 1, mod);
}

// Draws one part of a shaded rectangle so that it matches the same part of the whole: for whole
// {100, 100, 200, 50} and piece {150, 100, 20, 50}, v_local.x runs from 50 to 70 while v_size
// stays 200x50.
void Renderer::shade_piece(const Shader& sh, Rect whole, Rect piece, Color mod) {
    Impl& m = *m_;
    if (!sh.valid() || !sh.data()->prog || piece.empty() || clipped_away(m)) return;
    m.need(m.white, sh.data());
    m.piece_quad(piece, {piece.x - whole.x, piece.y - whole.y}, {piece.right() - whole.x, piece.bottom() - whole.y},
                 whole.w, whole.h, mod);
}

// Here the shader gets the texture as u_tex, with src mapped to v_uv. Texels arrive premultiplied,
// so a shader that returns them as a colour should read them through tex_straight().
void Renderer::shade(const Shader& sh, const Texture& tex, Rect src, Rect dst, Color mod) {
    Impl& m = *m_;
    if (!sh.valid() || !sh.data()->prog || !tex.valid() || dst.empty() || clipped_away(m)) return;
    float iw = 1.0f / tex.w(), ih = 1.0f / tex.h();
    m.need(tex, sh.data());
    m.axis_quad(dst, src.x * iw, src.y * ih, src.right() * iw, src.bottom() * ih, mod);
}

}  // namespace plat
