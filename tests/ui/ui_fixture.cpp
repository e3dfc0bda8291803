// The interface tests' data folder, test font and hidden window.
#include "ui_fixture.h"

#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace ui_test {

namespace {

// Glyph box in font pixels: w and h are its size, ox and oy its offset from the pen, adv how far
// the pen moves on. An oy of -7 puts the top seven pixels above the baseline.
struct G {
    int w, h, ox, oy, adv;
};

// Code points of the test font and their shapes.
std::vector<std::pair<char32_t, G>> glyph_list() {
    std::vector<std::pair<char32_t, G>> v;
    std::u32string plain = U"abcdefhjklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVXYZ?-0123456789"
                           U"абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ«»()—…→×№";
    // The usual shape: four wide, seven tall, advance 5. The letters i, W, g and the full stop are
    // left out of the string because they get their own shapes below. A glyph's position in this
    // list also fixes its atlas cell, so font_json and font_atlas must both walk it in the same
    // order.
    for (char32_t c : plain) v.push_back({c, {4, 7, 0, -7, 5}});
    v.push_back({U'i', {1, 7, 0, -7, 2}});
    v.push_back({U'W', {7, 7, 0, -7, 8}});
    v.push_back({U'g', {4, 9, 0, -7, 5}});
    v.push_back({U'.', {1, 1, 0, -1, 2}});
    return v;
}

// Empty until data_dir() first builds the folder, which doubles as the "already made" flag.
std::filesystem::path g_dir;
std::unique_ptr<plat::Platform> g_gl;

plat::Image block(int w, int h, RGBA c) {
    plat::Image img;
    img.w = w;
    img.h = h;
    // Widening w first keeps the whole product in size_t.
    img.rgba.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        for (int k = 0; k < 4; ++k) img.rgba[i + size_t(k)] = uint8_t(c[size_t(k)]);
    return img;
}
// Does no bounds check: x and y must lie inside the image.
void put(plat::Image& img, int x, int y, RGBA c) {
    for (int k = 0; k < 4; ++k) img.rgba[(size_t(y) * size_t(img.w) + size_t(x)) * 4 + size_t(k)] = uint8_t(c[size_t(k)]);
}

// 9 × 9 with 3-pixel borders, pieces colour-coded.
plat::Image frame_image(RGBA centre) {
    plat::Image img = block(9, 9, centre);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            int cx = x < 3 ? 0 : x < 6 ? 1 : 2, cy = y < 3 ? 0 : y < 6 ? 1 : 2;
            RGBA c = centre;
            // Corners come before edges, because the edge tests look at one axis only; with cy ==
            // 0 first, the top corners would turn into E_T.
            if (cy == 0 && cx == 0) c = C_TL;
            else if (cy == 0 && cx == 2) c = C_TR;
            else if (cy == 2 && cx == 0) c = C_BL;
            else if (cy == 2 && cx == 2) c = C_BR;
            else if (cy == 0) c = E_T;
            else if (cy == 2) c = E_B;
            else if (cx == 0) c = E_L;
            else if (cx == 2) c = E_R;
            put(img, x, y, c);
        }
    return img;
}

void write(const std::filesystem::path& p, const std::string& s) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}

void make_dir() {
    // The process id keeps test programs running side by side out of each other's folder;
    // remove_all then clears what an earlier process with the same id may have left.
    g_dir = std::filesystem::temp_directory_path() / ("koren_ui_" + std::to_string(::getpid()));
    std::filesystem::remove_all(g_dir);
    auto d = g_dir / "data";
    std::filesystem::create_directories(d / "art/ui");
    std::filesystem::create_directories(d / "fonts");
    std::filesystem::create_directories(d / "shaders");
    write(d / "fonts/interface.json", font_json(9));
    write(d / "fonts/title.json", font_json(18));
    // Both fonts share one picture, since the grid changes only the metrics' scale, not the glyph
    // shapes.
    font_atlas().save_png((d / "fonts/interface.png").string());
    font_atlas().save_png((d / "fonts/title.png").string());
    // Every kind the kit asks for except "gold_hover", whose absence shows the fallback.
    for (const char* k : {"panel", "card", "slot", "buy", "buy_hover", "buy_press", "gold", "gold_press", "tab",
                          "tab_on", "tab_on_hover", "tab_on_press", "off", "bar", "bar_red", "bar_gold", "bar_green",
                          "test"})
        frame_image(MID).save_png((d / ("art/ui/frame_" + std::string(k) + ".png")).string());
    block(14, 14, {200, 120, 40, 255}).save_png((d / "art/ui/topor.png").string());
    block(14, 14, {240, 200, 60, 255}).save_png((d / "art/ui/kopeyka.png").string());
    std::filesystem::copy_file(std::filesystem::path(KOREN_SRC_DIR) / "data/shaders/dusk.frag", d / "shaders/dusk.frag",
                               std::filesystem::copy_options::overwrite_existing);
    plat::files_init("test_ui", d.string());
}

class Env : public testing::Environment {
public:
    // The platform goes before the folder it was pointed at. The error_code overload keeps a
    // failed delete from throwing out of the teardown.
    void TearDown() override {
        g_gl.reset();
        if (!g_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(g_dir, ec);
        }
    }
};
// Registered during static initialisation, so it is in place before the tests run; googletest owns
// the object and deletes it.
[[maybe_unused]] testing::Environment* const g_env = testing::AddGlobalTestEnvironment(new Env);

}  // namespace

std::string font_json(int grid) {
    nlohmann::json j;
    j["name"] = grid == 9 ? "test" : "test_title";
    j["grid"] = grid;
    j["ascent"] = 7;
    j["descent"] = 2;
    j["line"] = 11;
    j["space"] = 3;
    auto list = glyph_list();
    for (size_t i = 0; i < list.size(); ++i) {
        const G& g = list[i].second;
        // Keys are decimal code points, so 'A' is stored under "65". Cells are 8 pixels apart: the
        // third glyph starts at x = 16.
        j["glyphs"][std::to_string(uint32_t(list[i].first))] = {{"x", int(i) * 8}, {"y", 0}, {"w", g.w}, {"h", g.h},
                                                                 {"ox", g.ox}, {"oy", g.oy}, {"adv", g.adv}};
    }
    return j.dump();
}

plat::Image font_atlas() {
    auto list = glyph_list();
    // Each cell is 8 × 9: the widest glyph is 7 and the tallest 9, so at least one clear column
    // parts neighbours.
    plat::Image img = block(int(list.size()) * 8, 9, {0, 0, 0, 0});
    for (size_t i = 0; i < list.size(); ++i)
        for (int y = 0; y < list[i].second.h; ++y)
            for (int x = 0; x < list[i].second.w; ++x) put(img, int(i) * 8 + x, y, {255, 255, 255, 255});
    return img;
}

std::shared_ptr<ui::PixelFont> font(int grid) {
    auto f = ui::PixelFont::parse(font_json(grid), "");
    if (f) f->set_atlas_image(font_atlas());
    return f;
}

const std::filesystem::path& data_dir() {
    if (g_dir.empty()) make_dir();
    return g_dir;
}

plat::Platform& gl() {
    if (!g_gl) {
        // Must come first: the paths below are built from g_dir.
        data_dir();
        g_gl = std::make_unique<plat::Platform>();
        plat::Options o;
        o.data_dir = (g_dir / "data").string();
        o.user_dir = (g_dir / "user").string();
        plat::WindowConfig w;
        w.w = 72;
        w.h = 128;
        w.hidden = true;
        w.vsync = false;
        bool ok = g_gl->init(o, w, "test_ui");
        // EXPECT rather than ASSERT, as ASSERT's bare return does not compile in a function that
        // returns a reference.
        EXPECT_TRUE(ok) << g_gl->error();
        ui::bind_renderer(&g_gl->renderer());
    }
    return *g_gl;
}

plat::Renderer& renderer() { return gl().renderer(); }

plat::Image shot(const std::function<void(plat::Renderer&)>& draw, int w, int h, plat::Color bg) {
    plat::Renderer& r = renderer();
    plat::RenderTarget t = r.make_target(w, h);
    r.set_target(&t);
    r.clear(bg);
    draw(r);
    // Read while the target is still bound, then unbind it before t goes out of scope.
    plat::Image img = r.read_pixels();
    r.set_target(nullptr);
    return img;
}

plat::Image shot_tree(ui::Root& root, int w, int h, plat::Color bg) {
    // One canvas unit equals one image pixel, so tests can compare layout coordinates with pixels
    // directly. The canvas is set before the frame runs.
    root.set_canvas(float(w), float(h));
    root.frame(0);
    return shot([&](plat::Renderer& r) { root.draw(r); }, w, h, bg);
}

RGBA px(const plat::Image& img, int x, int y) {
    uint32_t v = img.at(x, y);
    // Red sits in the top byte: 0xC87828FF unpacks to 200, 120, 40, 255.
    return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)};
}

// The tolerance is inclusive and applies to each channel separately, alpha too: want 128 with tol
// 2 accepts 126 to 130.
testing::AssertionResult near(const plat::Image& img, int x, int y, RGBA want, int tol) {
    RGBA got = px(img, x, y);
    for (size_t i = 0; i < 4; ++i)
        if (std::abs(got[i] - want[i]) > tol)
            return testing::AssertionFailure() << "at (" << x << "," << y << ") got (" << got[0] << "," << got[1]
                                               << "," << got[2] << "," << got[3] << ") want (" << want[0] << ","
                                               << want[1] << "," << want[2] << "," << want[3] << ")";
    return testing::AssertionSuccess();
}

void UiKit::SetUp() {
    data_dir();
    // Runs before each test of the fixture, so a default font set by an earlier test does not
    // carry over.
    ui::set_default_font(font(9));
}

}  // namespace ui_test
