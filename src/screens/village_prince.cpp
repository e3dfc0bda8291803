// village_prince.cpp — Prince Vladimir over Kiev: when he speaks, what he
// says, and his speech bubble above his home.
//
// Lines come through the model's line picker, so he does not repeat
// himself until a list is used up and what was heard is kept in the save.
// The waits between lines are cosmetic and drawn from the screen's own
// generator, never from the model's.
#include <algorithm>
#include <cmath>

#include "screens/village_lines.h"
#include "core/tables/kiev.h"
#include "screens/village_view.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace koren {

using ui::UI;

namespace {

template <size_t N>
std::vector<std::string> as_list(const std::array<const char*, N>& a) {
    return std::vector<std::string>(a.begin(), a.end());
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a Cyrillic letter of two
// bytes counts once and Russian text is not timed as twice its length.
int code_points(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// Both snap to multiples of 3, the screen size of an art pixel. The 1e-9 absorbs floating-point
// error, so a value a hair over 96 stays 96, while 97 goes up to 99.
double ceil3(double v) { return std::ceil(v / 3 - 1e-9) * 3; }
double floor3(double v) { return std::floor(v / 3 + 1e-9) * 3; }

const char* PORTRAIT = "art/ui/knyaz_big.png";

}  // namespace

// Up to 25 characters get the minimum of 5 s, 50 get 7 s, and from 88 on the 10 s cap holds.
double VillageView::read_time(const std::string& text) {
    if (text.empty()) return PRINCE_T;
    return std::clamp(3.0 + 0.08 * code_points(text), 5.0, 10.0);
}

// Greedy wrap by measured width at the size draw_bubble uses. Only plain spaces split words, so
// pairs joined by a no-break space stay on one line. Empty text gives no lines.
std::vector<std::string> VillageView::wrap_line(const std::string& text0) {
    // One-letter words keep to the word after them: the kit's no-break spaces.
    const std::string text = ui::screen_fit::nb(text0);
    const ui::PixelFont& f = *ui::default_font();
    const int size = UI::fs(BUBBLE_SIZE);
    std::vector<std::string> words;
    std::string cur;
    for (char ch : text) {
        if (ch == ' ') {
            if (!cur.empty()) words.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) words.push_back(cur);
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& w : words) {
        std::string trial = line.empty() ? w : line + " " + w;
        // A single word wider than the limit gets a line of its own, unbroken; testing for an
        // empty line first keeps a blank line from being pushed before it.
        if (!line.empty() && f.width(trial, size) > BUBBLE_LINE_W) {
            lines.push_back(line);
            line = w;
        } else {
            line = trial;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// True when nothing is under construction and each building in BUILD_ORDER has a reason against
// it; an empty reason means it can be built now.
bool VillageView::idle() const {
    if (!g.builds.empty()) return false;
    for (const char* b : BUILD_ORDER)
        if (g.why_not_build(b).empty()) return false;
    return true;
}

// A pending event outranks idle remarks, which outrank general lines. Pending is cleared whichever
// branch ran, so an event is spoken of once.
std::string VillageView::say_next() {
    std::string line;
    bool idle_line = false;
    if (pending == "spring") {
        line = g.line("prince_spring", as_list(PRINCE_SPRING));
    } else if (pending == "stage") {
        // last_idle bars two idle remarks in a row: while the player stays idle, they alternate
        // with general lines.
        line = g.line("prince_stage", as_list(PRINCE_STAGE));
    } else if (idle() && !last_idle) {
        line = g.line("prince_idle", as_list(PRINCE_IDLE));
        idle_line = true;
    } else {
        std::vector<std::string> all = as_list(PRINCE_LINES);
        auto terem = g.lvl.find("Терем");
        // A missing entry and level 0 both mean not built, and then the PRINCE_IZBA lines join the
        // pool.
        if (terem == g.lvl.end() || terem->second == 0)
            for (const char* s : PRINCE_IZBA) all.push_back(s);
        line = g.line("prince", all);
    }
    pending.clear();
    last_line = line;
    last_idle = idle_line;
    bubble = Bubble{line, wrap_line(line), 0.0, read_time(line)};
    return line;
}

// The wait runs down only while no bubble shows, so the pause is counted from the end of the last
// line, not its start.
void VillageView::prince_tick(double dt) {
    if (bubble) {
        bubble->t += dt;
        if (bubble->t >= bubble->dur) bubble.reset();
        return;
    }
    wait -= dt;
    if (wait > 0) return;
    wait = view_rng.randf_range(PRINCE_EVERY_MIN, PRINCE_EVERY_MAX);
    say_next();
}

// Anchor for the bubble, relative to the picture: the largest shown "Изба", else the first shown
// "Кремль", then "Терем", else the picture's middle. The point lies 30% down from the object's
// top.
ui::V2 VillageView::home() const {
    const std::vector<int> sh = shown();
    auto point = [this](int i) {
        const RealmArt::Obj& o = art.objs[size_t(i)];
        return to_screen({float(o.x + o.w / 2), float(o.y + 0.3 * o.h)});
    };
    int best = -1;
    double area = -1;
    for (int i : sh) {
        const RealmArt::Obj& o = art.objs[size_t(i)];
        if (o.b == "Изба" && o.w * o.h > area) area = o.w * o.h, best = i;
    }
    if (best >= 0) return point(best);
    for (const char* b : {"Кремль", "Терем"})
        for (int i : sh)
            if (art.objs[size_t(i)].b == b) return point(i);
    const float w = pic ? pic->rect().w : 720.0f;
    return {w / 2, float(PIC_H / 2)};
}

VillageView::BubbleGeom VillageView::bubble_geom() const {
    BubbleGeom gm;
    if (!bubble) return gm;
    const ui::PixelFont& f = *ui::default_font();
    double wide = f.width(PRINCE_NAME, UI::fs(BUBBLE_NAME_SIZE));
    for (auto& l : bubble->lines) wide = std::max(wide, double(f.width(l, UI::fs(BUBBLE_SIZE))));
    plat::Texture face = ui::texture(PORTRAIT);
    const double pw = face ? face.w() * UI::PX : 96, ph = face ? face.h() * UI::PX : 96;
    // The 45 is 12 left of the portrait, 21 between it and the text, and 12 at the right;
    // draw_bubble places things by the same numbers, so change both together.
    gm.w = ceil3(pw + wide + 45);
    gm.h = ceil3(std::max(bubble->lines.size() * 30.0 + NAME_H, ph) + 18);
    gm.home = home();
    const double W = pic ? pic->rect().w : 720.0;
    // The inner max keeps the upper bound from falling below 12 when the bubble is wider than the
    // picture, since std::clamp is undefined with crossed bounds.
    gm.x = floor3(std::clamp(gm.home.x - gm.w / 2, 12.0, std::max(12.0, W - 12 - gm.w)));
    gm.y = floor3(std::clamp(gm.home.y - 15 - gm.h, BUBBLE_TOP, std::max(BUBBLE_TOP, PIC_H - gm.h - 110)));
    // When clamping pushes the bubble down over the home, there is no room for a tail and none is
    // drawn.
    gm.tail = gm.home.y > gm.y + gm.h + 6;
    return gm;
}

void VillageView::draw_bubble(ui::Canvas& c) {
    if (!bubble || !pic) return;
    const BubbleGeom gm = bubble_geom();
    // Fades in over 0.12 s and out over the last 0.3 s: with dur 5, t = 4.85 gives half opacity.
    // At t = 0 nothing is drawn.
    double a = std::min(1.0, bubble->t / 0.12);
    a = std::min(a, (bubble->dur - bubble->t) / 0.3);
    a = std::clamp(a, 0.0, 1.0);
    if (a <= 0) return;
    plat::Renderer& r = c.r;
    const ui::Rect R = pic->rect();
    const float x = float(R.x + gm.x), y = float(R.y + gm.y), w = float(gm.w), h = float(gm.h);
    auto col = [&](plat::Color k) { return c.tint(k.with_alpha(k.a * float(a))); };
    r.rect({x, y, w, h}, col(UI::OUT));
    r.rect({x + 3, y + 3, w - 6, h - 6}, col(SPEECH_BG));
    if (gm.tail) {
        // Four rows of three pixels, narrowing from 12 to 3, down toward the home.
        const float tx = float(floor3(std::clamp(double(R.x + gm.home.x), double(x + 21), double(x + w - 21))));
        // Starts on the bubble's bottom border, so the first fill opens that border and joins tail
        // to bubble. Each outline must precede its fill, which would otherwise be covered.
        for (int k = 0; k < 4; ++k) {
            const float tw = float(12 - 3 * k);
            const float ty = y + h - 3 + 3 * k;
            r.rect({tx - float(floor3(tw / 2)) - 3, ty, tw + 6, 3}, col(UI::OUT));
            r.rect({tx - float(floor3(tw / 2)), ty - (k == 0 ? 0.0f : 3.0f), tw, 3}, col(SPEECH_BG));
        }
        r.rect({tx - 3, y + h + 9, 6, 3}, col(UI::OUT));
    }
    const ui::PixelFont& f = *ui::default_font();
    plat::Texture face = ui::texture(r, PORTRAIT);
    const float pw = face ? float(face.w() * UI::PX) : 96, ph = face ? float(face.h() * UI::PX) : 96;
    if (face) r.draw(face, {x + 12, y + float(floor3((h - ph) / 2)), pw, ph}, col({1, 1, 1, 1}));
    const float tx = x + 12 + pw + 21;
    const float block = float(NAME_H + bubble->lines.size() * 30.0);
    // Name and lines are centred as one block, so a short line sits level with the middle of a
    // taller portrait.
    float ty = y + float(floor3((h - block) / 2));
    f.draw(r, ui::utf8_decode(PRINCE_NAME), tx, ty, UI::fs(BUBBLE_NAME_SIZE), col(SPEECH_NAME));
    ty += float(NAME_H);
    for (auto& l : bubble->lines) {
        f.draw(r, ui::utf8_decode(l), tx, ty + 3, UI::fs(BUBBLE_SIZE), col(SPEECH_INK));
        ty += 30;
    }
}

}  // namespace koren
