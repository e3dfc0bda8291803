// thicket_speech.cpp — the field's speech: the record and its clock, where
// each speaker's head is, the bubble's layout and drawing, idle chatter,
// and Koschei by the final tree.
//
// A speech ends at its duration or at once when its speaker is gone (a
// hero whose figure left, a hauler sent home, Koschei when his tree falls).
// Koschei's cries on damage come one per frame, so a huge blow that passes
// several shares at once still lets each be heard in turn.
#include "screens/thicket_speech.h"

#include <algorithm>
#include <cmath>

#include "core/tables/crew.h"
#include "core/tables/forest.h"
#include "screens/thicket_crew.h"
#include "screens/thicket_lines.h"
#include "screens/thicket_view.h"
#include "services/sound_api.h"
#include "ui/screen_fit.h"
#include "ui/ui.h"

namespace koren {

namespace {

// Wrapping, measuring and drawing here take their font from this one function, so a line measured
// for the bubble has the same width when drawn. The fallback is a static, built once, because a
// reference to it is returned.
const ui::PixelFont& face() {
    const auto& f = ui::UI::font();
    if (f) return *f;
    static const std::shared_ptr<ui::PixelFont> fb = ui::PixelFont::fallback();
    return *fb;
}

// Rounding to the 3-pixel grid: up3(100) is 102 and dn3(100) is 99. The 1e-9 stops a value such as
// 99.0000000001 from being pushed up a whole cell by floating-point error.
float up3(double v) { return float(std::ceil(v / 3.0 - 1e-9) * 3.0); }
float dn3(double v) { return float(std::floor(v / 3.0 + 1e-9) * 3.0); }

}  // namespace

FieldSpeech::FieldSpeech(ThicketView& view, Game& g) : v_(view), g_(g) {
    // Both handlers hold `this`, so the connections must not outlive the object. The delay goes to
    // say(), which starts the speech clock below zero.
    conns_.push_back(g_.hero_up.connect([this](int) { say(g_.line("hero", lines_of(HERO_LINES)), 1.5); }));
    conns_.push_back(g_.razzudis.connect([this] { say(g_.line("raz", lines_of(RAZ_LINES)), 1.2); }));
}

FieldSpeech::~FieldSpeech() = default;

// Counts code points, not bytes, since a Cyrillic letter takes two bytes in UTF-8. Up to 25
// characters give the floor of 5 seconds, 50 give 7, and 88 or more give the ceiling of 10.
double FieldSpeech::read_time(const std::string& text) {
    if (text.empty()) return SPEECH_T;
    const double n = double(ui::utf8_decode(text).size());
    return std::clamp(3.0 + 0.08 * n, 5.0, 10.0);
}

// There is no queue: a new speech replaces the running one at once, even while it still waits out
// its own delay. Empty text changes nothing. A negative `dur` means the reading time of the text.
void FieldSpeech::say(const std::string& text, double delay, Speaker who, double dur) {
    if (text.empty()) return;
    Speech s;
    s.text = text;
    s.t = -std::max(0.0, delay);
    s.who = std::move(who);
    s.dur = dur >= 0 ? dur : read_time(text);
    // Catches a `dur` of zero, which would end the speech on the first frame it could show.
    if (!(s.dur > 0)) s.dur = SPEECH_T;
    speech = std::move(s);
    // Lets the bubble sound play again for the new speech, once its delay has run out.
    bubbled_ = false;
}

// ---- speakers -------------------------------------------------------------------

std::optional<WPt> FieldSpeech::head_of(const Speaker& who) const {
    switch (who.kind) {
        case Speaker::ilya: {
            // The point rises with the load so the bubble clears it: a shown stack of 5 puts it 24
            // art pixels above `head_up`.
            const double up = v_.head_up + 4 + 4.0 * v_.stack_shown();
            return WPt{v_.ilya.x, v_.ilya.y - up};
        }
        case Speaker::crew: {
            if (who.index < 0 || who.index >= int(v_.figures.size())) return std::nullopt;
            const ThicketView::Figure& f = v_.figures[size_t(who.index)];
            // The figures may have changed since the speech began, so the index alone is not
            // enough: if another row now stands in that slot, the speaker counts as gone and
            // update() drops the speech.
            if (f.row != who.row) return std::nullopt;
            const ArtEntry* e = v_.art.find(crew_look(who.row).work);
            const double feet = e && e->feet_y ? *e->feet_y : 30.0;
            return WPt{f.at.x, f.at.y - (feet - 6)};
        }
        case Speaker::haul: {
            if (who.index < 0 || who.index >= int(g_.haulers.size())) return std::nullopt;
            // The model's position serves until the hauler's figure is initialised; from then on
            // the figure's own last point is used.
            WPt at = v_.to_world(g_.haulers[size_t(who.index)].p);
            if (who.index < int(v_.haul_figs.size()) && v_.haul_figs[size_t(who.index)].init)
                at = v_.haul_figs[size_t(who.index)].last;
            return WPt{at.x, at.y - 34};
        }
        case Speaker::kosh: {
            auto spot = kosh_spot();
            if (!spot) return std::nullopt;
            const ArtEntry* e = v_.art.find("th_koshchei");
            const double feet = e && e->feet_y ? *e->feet_y : 54.0;
            return WPt{spot->x, spot->y - (feet - 4)};
        }
        // A fixed point given by the caller, so this speaker never counts as gone.
        case Speaker::beauty:
            return who.at;
    }
    return std::nullopt;
}

std::string FieldSpeech::name_of(const Speaker& who) const {
    switch (who.kind) {
        case Speaker::crew:
            if (who.row >= 0 && who.row < HELPERS_N) return HELPERS[who.row].name;
            break;
        case Speaker::haul:
            return "Дед-возчик";
        case Speaker::kosh:
            return "Кощей";
        case Speaker::beauty: {
            const int b = g_.beauty(who.id);
            if (b >= 0) return BEAUTIES[b].name;
            break;
        }
        case Speaker::ilya:
            break;
    }
    // Also the answer for a crew row outside HELPERS and for a beauty id the model does not find.
    return "Илья Муромец";
}

// ---- the frame ------------------------------------------------------------------

void FieldSpeech::update(double dt) {
    // A NaN added to `clock` or to the speech clock would stay there for good and make every later
    // comparison false.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    clock += dt;
    // Koschei comes and goes first, so that his words end with him.
    kosh_presence();
    if (speech) {
        speech->t += dt;
        // Checked during the delay too, so a speech whose speaker leaves early is dropped without
        // a sound or a bubble.
        if (!head_of(speech->who)) {
            speech.reset();
        } else {
            if (speech->t >= 0 && !bubbled_) {
                bubbled_ = true;
                play_sound(g_, "bubble", -6.0, 0.5);
            }
            if (speech->t >= speech->dur) speech.reset();
        }
    }
    // Chatter: only while the field is shown, so no line is spent unheard.
    if (v_.cleared_t < 0 && !speech && v_.visible_in_tree()) {
        // Runs down only in silence, so the gap is counted from the end of the last speech, not
        // from its start.
        chat_wait -= dt;
        if (chat_wait <= 0) {
            chat_wait = v_.view_rng.randf_range(CHAT_EVERY.first, CHAT_EVERY.second);
            chatter();
        }
    }
    // Runs after the chatter: a cry of pain can replace a line begun just above, while an idle
    // line of Koschei sees that speech and waits.
    update_kosh(dt);
}

// Each crew row offers at most one figure, the first that fits, so many heroes of one row do not
// raise its chance. It is not const-like: picking a hauler draws from the view's random generator.
std::vector<FieldSpeech::Candidate> FieldSpeech::candidates() {
    std::vector<Candidate> out;
    out.push_back({"ilya", Speaker{}, lines_of(ILYA_CHAT)});
    const double vw = v_.view_w();
    for (const CrewLinesRow& row : CREW_LINES) {
        for (int i = 0; i < int(v_.figures.size()) && i < int(g_.crew.size()); ++i) {
            const ThicketView::Figure& f = v_.figures[size_t(i)];
            if (f.row != row.row || g_.crew[size_t(i)].type != row.row) continue;
            // A hero who ran off the side of the view is not there to talk.
            if (f.at.x < 0 || f.at.x > vw) continue;
            out.push_back({"crew" + std::to_string(row.row), Speaker::hero(i, row.row), lines_of(row.lines)});
            break;
        }
    }
    if (!g_.haulers.empty()) {
        const int i = int(v_.view_rng.randi_range(0, int64_t(g_.haulers.size()) - 1));
        out.push_back({"haul", Speaker::hauler(i), lines_of(HAUL_LINES)});
    }
    return out;
}

void FieldSpeech::chatter() {
    std::vector<Candidate> c = candidates();
    // The last chatterer is left out only when someone else could speak; alone on the field, Ilya
    // may talk twice running.
    if (c.size() > 1)
        c.erase(std::remove_if(c.begin(), c.end(), [this](const Candidate& k) { return k.key == chat_last; }),
                c.end());
    if (c.empty()) return;
    const Candidate& pick = c[size_t(v_.view_rng.randi_range(0, int64_t(c.size()) - 1))];
    chat_last = pick.key;
    say(g_.line(pick.key, pick.lines), 0, pick.who);
}

// ---- Koschei --------------------------------------------------------------------

int FieldSpeech::oak() const {
    for (int j = 0; j < int(g_.objs.size()); ++j) {
        const Obj& o = g_.objs[size_t(j)];
        if (o.kind == GIANT_KIND && o.name == OAK.name && g_.alive(j)) return j;
    }
    return -1;
}

std::optional<WPt> FieldSpeech::kosh_spot() const {
    if (!kosh_here) return std::nullopt;
    const int j = oak();
    if (j < 0) return std::nullopt;
    const WPt f = v_.foot(j);
    return WPt{f.x + KOSH_SPOT.x, f.y + KOSH_SPOT.y};
}

double FieldSpeech::oak_share(int j) const {
    const Obj& o = g_.objs[size_t(j)];
    // An object without hit points counts as untouched, which also avoids dividing by zero. With
    // 30 left of 120 the share is 0.25.
    return o.hp > 0 ? o.left / o.hp : 1.0;
}

void FieldSpeech::kosh_presence() {
    // A running plot change counts as having no oak, which sends Koschei away and, through
    // head_of(), ends his speech.
    const int j = v_.cleared_t < 0 ? oak() : -1;
    if (j < 0) {
        // Gone with his tree (or during a plot change): his cries are forgotten.
        kosh_here = false;
        hurt_said.fill(false);
        return;
    }
    if (kosh_here) return;
    // Coming into view: a tree found half cut brings no burst of cries.
    kosh_here = true;
    const double share = oak_share(j);
    // Shares already passed are marked as said. At a share of 0.4, a cry set at 0.5 would be
    // marked and one at 0.3 would still be to come.
    for (size_t i = 0; i < KOSH_HURT.size(); ++i) hurt_said[i] = share <= KOSH_HURT[i].share;
}

void FieldSpeech::update_kosh(double dt) {
    const int j = kosh_here ? oak() : -1;
    if (j < 0) return;
    const double share = oak_share(j);
    for (size_t i = 0; i < KOSH_HURT.size(); ++i) {
        if (hurt_said[i] || share > KOSH_HURT[i].share) continue;
        hurt_said[i] = true;
        say(KOSH_HURT[i].line, 0, Speaker::koschei());
        kosh_wait = KOSH_HURT_WAIT;
        return;
    }
    // The cries above come before this test, so they interrupt any speech and ignore visibility;
    // idle lines wait for silence and a visible field.
    if (speech || !v_.visible_in_tree()) return;
    kosh_wait -= dt;
    if (kosh_wait > 0) return;
    kosh_wait = v_.view_rng.randf_range(KOSH_EVERY.first, KOSH_EVERY.second);
    say(g_.line("kosh", lines_of(KOSH_LINES)), 0, Speaker::koschei());
}

// ---- the bubble -----------------------------------------------------------------

std::vector<std::string> FieldSpeech::wrap(const std::string& text, double width) {
    const ui::PixelFont& f = face();
    std::vector<std::string> out;
    for (const std::u32string& l : f.wrap(ui::utf8_decode(ui::screen_fit::nb(text)), ui::UI::fs(TEXT_SIZE),
                                          float(width), ui::Wrap::word))
        out.push_back(ui::utf8_encode(l));
    return out;
}

std::optional<SpeechBubble> FieldSpeech::bubble() const {
    // Only the bubble is hidden during a plot change; update() keeps the speech clock running.
    if (!speech || speech->t < 0 || v_.cleared_t >= 0) return std::nullopt;
    auto head = head_of(speech->who);
    if (!head) return std::nullopt;
    const ui::PixelFont& f = face();
    SpeechBubble b;
    b.name = name_of(speech->who);
    b.lines = wrap(speech->text);
    double tw = f.width(b.name, ui::UI::fs(NAME_SIZE));
    for (const std::string& l : b.lines) tw = std::max(tw, double(f.width(l, ui::UI::fs(TEXT_SIZE))));
    // 18 pixels of margin on each side: a widest line of 200 gives 236, rounded up to 237. The
    // height below must match the steps in draw_speech_bubble().
    const double w = up3(tw + 36);
    const double h = up3(LINE_STEP * double(b.lines.size()) + 18 + NAME_H);
    b.head = v_.to_screen(*head);
    const double W = v_.rect().w;
    // The head sits 35% along the bubble unless an edge interferes. In a view 720 wide with a
    // bubble of 237, a head at 100 gives 17.05, a head at 700 is held to 471. The inner max keeps
    // the clamp's range valid when the bubble is wider than the view.
    const double x = std::clamp(double(b.head.x) - 0.35 * w, 12.0, std::max(12.0, W - w - 12));
    // Above the chronicle plate; without a display, above the screen's bottom edge.
    const double floor_y = v_.hud && v_.hud->chron_top() > 0 ? v_.hud->chron_top() : double(v_.rect().h);
    // Never above TOP_Y, or the clamp below would get a reversed range in a low view.
    const double ymax = std::max(TOP_Y, floor_y - h - 12);
    const double y = std::clamp(double(b.head.y) - h - 15, TOP_Y, ymax);
    b.r = {dn3(x), dn3(y), float(w), float(h)};
    // When the clamp has pushed the bubble down to or over the head, there is nothing below to
    // point at, so no tail.
    b.tail = b.head.y > b.r.y + b.r.h;
    // The tail's widest row (12 with its rim) stays 6 inside the corners.
    b.tail_x = dn3(std::clamp(double(b.head.x), double(b.r.x) + 6 + 9, double(b.r.x + b.r.w) - 6 - 9));
    // Fades in over 0.12 seconds and out over the last 0.3: half strength at 0.06, and again 0.15
    // before the end.
    b.alpha = float(std::clamp((speech->dur - speech->t) / 0.3, 0.0, 1.0) * std::clamp(speech->t / 0.12, 0.0, 1.0));
    return b;
}

void draw_speech_bubble(plat::Renderer& r, const SpeechBubble& b, const plat::Texture& face_tex) {
    if (b.alpha <= 0) return;
    auto col = [&](plat::Color c) { return c.with_alpha(c.a * b.alpha); };
    const ui::Rect R = b.r;
    const plat::Color out = col(ui::UI::OUT), bg = col(FieldSpeech::SPEECH_BG);
    r.rect(R, out);
    r.rect({R.x + 3, R.y + 3, R.w - 6, R.h - 6}, bg);
    if (b.tail) {
        // Four rows of three pixels narrowing 12, 9, 6, 3 down toward the head,
        // the first one opening the rim; rimmed on both sides and capped.
        auto row = [&](int k, float& left, float& tw, float& ty) {
            // For k from 0 to 3 the left edge lies 6, 3, 3 and 0 pixels left of `tail_x`, since
            // half of each width is rounded down to the grid.
            tw = float(12 - 3 * k);
            left = b.tail_x - dn3(tw / 2);
            ty = R.y + R.h - 3 + 3.0f * float(k);
        };
        float left = 0, tw = 0, ty = 0;
        for (int k = 0; k < 4; ++k) {
            row(k, left, tw, ty);
            r.rect({left - 3, ty, tw + 6, 3}, out);
        }
        // The variables still hold the last row, so the cap is 3 wide and ends 12 below the frame,
        // inside the 15 that bubble() leaves above the head.
        r.rect({left, ty + 3, tw, 3}, out);
        for (int k = 0; k < 4; ++k) {
            row(k, left, tw, ty);
            r.rect({left, ty, tw, 3}, bg);
        }
    }
    const ui::PixelFont& f = face();
    const int ts = ui::UI::fs(FieldSpeech::TEXT_SIZE), ns = ui::UI::fs(FieldSpeech::NAME_SIZE);
    float tx = R.x + 18, room = R.w - 36;
    if (face_tex) {
        const float pw = float(face_tex.w() * ui::UI::PX), ph = float(face_tex.h() * ui::UI::PX);
        r.draw(face_tex, plat::Rect{R.x + 12, R.y + dn3((R.h - ph) / 2), pw, ph}, col(plat::WHITE));
        tx = R.x + 12 + pw + 12;
        room = R.x + R.w - 18 - tx;
    }
    auto centred = [&](const std::string& s, int size) {
        if (face_tex) return tx;  // beside a face the texts start at its right
        return tx + dn3((room - float(f.width(s, size))) / 2);
    };
    float y = R.y + 9;
    f.draw(r, ui::utf8_decode(b.name), centred(b.name, ns), y, ns, col(FieldSpeech::SPEECH_NAME));
    y += float(FieldSpeech::NAME_H);
    for (const std::string& l : b.lines) {
        f.draw(r, ui::utf8_decode(l), centred(l, ts), y + 3, ts, col(FieldSpeech::SPEECH_INK));
        y += float(FieldSpeech::LINE_STEP);
    }
}

void FieldSpeech::draw_bubble(plat::Renderer& r) {
    if (auto b = bubble()) draw_speech_bubble(r, *b);
}

void FieldSpeech::draw_koschei(plat::Renderer& r) {
    auto spot = kosh_spot();
    if (!spot) return;
    const ArtEntry* e = v_.art.find("th_koshchei");
    // His shadow: a stepped ellipse 14 across, as every figure's.
    const plat::Color sc = ThicketView::SHADOW;
    const float hw = float(KOSH_SHADOW / 2), x = float(std::floor(spot->x)), y = float(std::floor(spot->y));
    r.rect({x - hw, y - 1, 2 * hw, 2}, sc);
    r.rect({x - hw + 2, y - 2, 2 * hw - 4, 1}, sc);
    r.rect({x - hw + 2, y + 1, 2 * hw - 4, 1}, sc);
    // Without animated art only the shadow, already drawn, remains.
    if (!e || !e->animated()) return;
    const int k = int(std::floor(clock * e->fps_or(5.0)));
    ThicketArt::Sprite sp = v_.art.frame_sprite(r, *e, k);
    if (!sp) return;
    // The entry's own size wins; otherwise the texture size is divided by `hd` to get art pixels.
    const double w = e->w > 0 ? e->w : sp.src.w / v_.art.hd, h = e->h > 0 ? e->h : sp.src.h / v_.art.hd;
    // He faces his tree, which stands to his right.
    r.draw(sp.tex, sp.src, plat::Rect{float(spot->x - e->anchor_x()), float(spot->y - e->anchor_y()), float(w), float(h)});
}

}  // namespace koren
