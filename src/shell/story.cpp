// story.cpp — the story around the game as the shell presents it: the
// title and the studio splash, the intro and other stories in the comic
// player, the beauties (reveal queue, their comics, the list and replays),
// the finale, and the advert placeholder.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/tables/forest.h"
#include "platform/files.h"
#include "screens/thicket_view.h"
#include "services/sound_api.h"
#include "shell/ad_view.h"
#include "shell/beauty_comic.h"
#include "shell/shell.h"
#include "shell/shell_parts.h"
#include "shell/story_content.h"
#include "ui/screen_fit.h"

namespace koren {

using ui::UI;

namespace {

// False means "not ready yet" as well as "not there": readiness is tested first, so the path is
// looked up only once files are ready. TitleView asks again on every draw and its picture can turn
// up late, while Shell::_studio asks once per call and goes without the splash.
bool data_has(const std::string& path) { return plat::files_ready() && plat::data_exists(path); }

// The title: its picture cut to cover the screen, the shade at the top and
// the bottom, the name, the subtitle and the one pulsing button.
class TitleView : public ui::Element {
public:
    static constexpr plat::Color FILL = plat::Color::hex(0x0b0a14);
    // The three pointers only borrow children that the tree owns. arrange() and process() use them
    // without a null test, so show_title sets all of them before it hands the view to _overlay.
    ui::Label* title = nullptr;
    ui::Label* sub = nullptr;
    ui::Button* button = nullptr;
    double t = 0;
    ui::screen_fit::Pad pad;

    TitleView() {
        name = "title";
        fill();
        filter = ui::Filter::stop;
    }
    void arrange() override {
        // The name and subtitle hang from the top inset and the button stands on the bottom one,
        // so a tall screen only widens the gap between them. With h = 1280 and no inset the
        // button's top is 1280 - 190 = 1090 and its foot 1184, which leaves 96 below it.
        const float w = rect_.w, h = rect_.h;
        const float top = float(pad.top), low = float(pad.bottom);
        title->place(0, top + 60, w, 110);
        sub->place(0, top + 168, w, 42);
        button->place(ui::center_x(w, 440), h - low - 190, 440, 94);
        Element::arrange();
    }
    void draw(ui::Canvas& c) override {
        plat::Renderer& r = c.r;
        r.rect(rect_, c.tint(FILL));
        const std::string bg = "art/title_bg.png";
        if (data_has(bg)) {
            if (plat::Texture tex = ui::texture(r, bg)) {
                // Cover: the larger scale of the two, centred, cut by the screen.
                const float k = std::max(rect_.w / float(tex.w()), rect_.h / float(tex.h()));
                // For a 720 × 1280 screen and a 1000 × 1000 picture k is max(0.72, 1.28) = 1.28,
                // so the picture is drawn 1280 × 1280 from x = -280. The 280 that stick out on
                // each side are why the clip is needed.
                const float dw = float(tex.w()) * k, dh = float(tex.h()) * k;
                r.push_clip(rect_);
                r.draw(tex, {0, 0, float(tex.w()), float(tex.h())},
                       {rect_.x + (rect_.w - dw) / 2, rect_.y + (rect_.h - dh) / 2, dw, dh}, c.tint(plat::WHITE));
                r.pop_clip();
            }
        }
        // Forty bands of 0.6% each shade 24% of the height at either edge, from opacity 0.55 at
        // the rim down to about 0.014. Each band is one pixel taller than its step, so fractional
        // heights leave no gaps between neighbours.
        const float band = rect_.h * 0.006f;
        for (int i = 0; i < 40; ++i) {
            const plat::Color shade{0.02f, 0.02f, 0.05f, 0.55f * (1 - float(i) / 40)};
            r.rect({rect_.x, rect_.y + float(i) * band, rect_.w, band + 1}, c.tint(shade));
            // Here the spare pixel goes upwards: band i ends exactly at bottom - i * band, and the
            // first one does not run past the lower edge.
            r.rect({rect_.x, rect_.bottom() - float(i + 1) * band - 1, rect_.w, band + 1}, c.tint(shade));
        }
    }
    void process(double dt) override {
        t += dt;
        // To 1.04 over 0.8 s and back, sine-eased.
        button->scale = float(1 + 0.04 * (1 - std::cos(std::numbers::pi * t / 0.8)) / 2);
    }
};

// The studio's logo on its own colour; any touch takes it away.
class SplashView : public ui::Element {
public:
    static constexpr plat::Color FILL = plat::Color::hex(0x191e35);
    static constexpr double STAY = 1.2, FADE = 0.5;
    double t = 0;
    SplashView() {
        name = "splash";
        fill();
        filter = ui::Filter::stop;
    }
    void draw(ui::Canvas& c) override {
        plat::Renderer& r = c.r;
        r.rect(rect_, c.tint(FILL));
        plat::Texture tex = ui::texture(r, "art/studio_logo.png");
        // Without the picture the plain colour still shows, and process() takes the splash away on
        // the same schedule.
        if (!tex) return;
        r.set_linear(tex, true);
        // The smaller scale keeps the whole logo inside 627 × 627: a 1254 × 627 picture gets k =
        // 0.5 and is drawn 627 × 313.5. The floor below keeps the centring offset a whole number,
        // so an odd remainder adds no half pixel.
        const float k = std::min(627.0f / float(tex.w()), 627.0f / float(tex.h()));
        const float dw = float(tex.w()) * k, dh = float(tex.h()) * k;
        r.draw(tex, {0, 0, float(tex.w()), float(tex.h())},
               {rect_.x + std::floor((rect_.w - dw) / 2), rect_.y + std::floor((rect_.h - dh) / 2), dw, dh},
               c.tint(plat::WHITE));
    }
    void process(double dt) override {
        t += dt;
        // Until t passes STAY the formula gives more than 1, and the clamp holds it at full
        // opacity. At t = 1.45 it is 1 - 0.25 / 0.5 = 0.5, and at 1.7 it reaches 0 and the view
        // frees itself.
        modulate.a = float(std::clamp(1 - (t - STAY) / FADE, 0.0, 1.0));
        if (t >= STAY + FADE) free();
    }
    bool on_pointer(const ui::PointerEvent& e) override {
        // Only a press ends the splash, but true is returned for moves and releases too.
        if (e.kind == ui::PointerEvent::down) free();
        return true;
    }
};

}  // namespace

// ---- title and splash ----------------------------------------------------------------

void Shell::show_title() {
    if (title_box) return;
    auto tv = std::make_unique<TitleView>();
    tv->pad = pad();
    auto title = UI::text("Чернокорень", 72, UI::GOLD_T);
    title->align = ui::HAlign::center;
    title->outline_px = 18;
    title->filter = ui::Filter::ignore;
    tv->title = tv->add(std::move(title));
    auto sub = UI::text("богатырская сказка", 24, UI::TEXT);
    sub->align = ui::HAlign::center;
    sub->filter = ui::Filter::ignore;
    tv->sub = tv->add(std::move(sub));
    // The label reads the same flag that close_title tests, so the button promises a story exactly
    // when pressing it will start the intro.
    auto b = UI::pbutton(g.intro_seen ? "Продолжить" : "Начать историю", "", 32, "gold");
    b->name = "title_button";
    b->pressed.connect([this] { close_title(); });
    tv->button = tv->add(std::move(b));
    title_box = ui::Weak<ui::Element>(_overlay(std::move(tv)));
    if (SoundApi* s = sound_of(g)) s->theme("gorod");
}

void Shell::close_title() {
    ui::Element* t = title_box.get();
    if (!t) return;
    _play("tap");
    t->free();
    // The title's slot is emptied at once because show_title, strip_allowed and _beauty_queue all
    // take a set title_box to mean that the title is still up.
    title_box = {};
    if (!g.intro_seen) show_comic();
}

void Shell::_studio() {
    if (!data_has("art/studio_logo.png")) return;
    splash = ui::Weak<ui::Element>(_overlay(std::make_unique<SplashView>()));
}

// ---- stories --------------------------------------------------------------------------

void Shell::show_comic() {
    if (comic) return;
    close_popup();
    auto cv = std::make_unique<ComicView>();
    cv->touch_advance = host.env.touch_screen;
    cv->low = float(pad().bottom);
    cv->sound = [this](const std::string& id) { _play(id); };
    // The intro counts as seen only when the comic finishes. If the game is closed halfway, the
    // flag was never saved and the title offers the story again. Watching it a second time saves
    // nothing.
    cv->finished.connect([this] {
        comic = {};
        if (!g.intro_seen) {
            g.intro_seen = true;
            g.save_game();
        }
    });
    comic = ui::Weak<ComicView>(static_cast<ComicView*>(_overlay(std::move(cv))));
    _song("kosh");
}

bool Shell::show_story(std::vector<ComicPanel> panels, const std::string& end_label, const std::string& end_icon,
                       std::function<void()> on_done) {
    // The intro and the other stories share the one comic slot. When this returns false, on_done
    // is dropped without being called, so a caller that must go on regardless has to check the
    // result.
    if (comic || panels.empty()) return false;
    close_popup();
    auto cv = std::make_unique<ComicView>();
    cv->setup(std::move(panels), end_label, end_icon);
    cv->touch_advance = host.env.touch_screen;
    cv->low = float(pad().bottom);
    cv->sound = [this](const std::string& id) { _play(id); };
    cv->finished.connect([this, on_done = std::move(on_done)] {
        // The slot is cleared before on_done runs, so on_done may itself call show_story; with the
        // old comic still in the slot that call would be refused.
        comic = {};
        if (on_done) on_done();
    });
    comic = ui::Weak<ComicView>(static_cast<ComicView*>(_overlay(std::move(cv))));
    return true;
}

void Shell::finale_popup() {
    _popup("Чернокорень пал!",
           els(_wrap(FINALE[0], 27, UI::TEXT), _wrap(FINALE[1], 27, UI::TEXT), _wrap(FINALE_TAIL, 18, UI::DIM)),
           {{"Слава богатырям!", {}, "gold", "slava"}});
    _song("kosh");
}

// ---- beauties ---------------------------------------------------------------------------

void Shell::_mark_away() {
    // The mark decides how a waiting beauty is told: _beauty_queue passes over marked ones, and
    // events_now gives them an icon on the strip instead.
    for (FoundBeauty& b : g.beauty_new) b.away = true;
}

void Shell::_beauty_queue() {
    // At most one reveal starts per call. Setting g.frozen below then blocks this test until the
    // finish handler in _beauty_comic lifts it, so several beauties found together are shown one
    // after another, in queue order.
    if (g.beauty_new.empty() || g.frozen || popup || comic || bcomic || title_box || tab != "Рубка") return;
    ThicketView* f = tabs.field;
    // Leaving here keeps the entry in the queue, so a later call can try again.
    if (!f || !f->can_reveal()) return;
    auto it = std::find_if(g.beauty_new.begin(), g.beauty_new.end(), [](const FoundBeauty& b) { return !b.away; });
    if (it == g.beauty_new.end()) return;
    // A copy is taken because the erase on the next line invalidates the iterator.
    FoundBeauty e = *it;
    g.beauty_new.erase(it);
    g.frozen = true;
    f->start_reveal(e);
}

namespace {
const char* song_of(const std::string& id) { return id == "lyagushka" ? "ivan" : "devy"; }
}  // namespace

void Shell::_beauty_comic(const std::string& id) {
    if (bcomic) {
        // Only a replay can be on show: the reveal and the strip wait for any
        // beauty comic, but a reveal already running ends while the player
        // watches one from the list. Hers follows it; the game stays frozen
        // until she has been told, so nothing is lost and nothing sticks.
        beauty_next_ = id;
        return;
    }
    auto bc = std::make_unique<BeautyComic>(id);
    bc->touch_advance = host.env.touch_screen;
    // This is where the freeze ends that _beauty_queue or _open_event began. Another way into
    // _beauty_comic should set g.frozen first, and this handler must stay the one exit that clears
    // it.
    bc->finished.connect([this] {
        bcomic = {};
        g.frozen = false;
        if (tabs.field) tabs.field->end_reveal();
    });
    bcomic = ui::Weak<BeautyComic>(static_cast<BeautyComic*>(_overlay(std::move(bc))));
    _song(song_of(id));
}

void Shell::_beauty_replay(const std::string& id) {
    // A replay leaves g.frozen alone, since a reveal may be running under it and still needs the
    // freeze.
    if (bcomic) return;
    close_popup();
    auto bc = std::make_unique<BeautyComic>(id);
    bc->touch_advance = host.env.touch_screen;
    bc->finished.connect([this] {
        // This must come before the call to _beauty_comic below. With bcomic still set, that call
        // would only put the id back into beauty_next_ and the comic would not start.
        bcomic = {};
        if (beauty_next_.empty()) {
            open_beauties();
            return;
        }
        // The id moves to a local and the member is then cleared explicitly, because a moved-from
        // string is not guaranteed to be empty and the empty() test above relies on it.
        const std::string next = std::move(beauty_next_);
        beauty_next_.clear();
        _beauty_comic(next);
    });
    bcomic = ui::Weak<BeautyComic>(static_cast<BeautyComic*>(_overlay(std::move(bc))));
    _song(song_of(id));
}

void Shell::open_beauties() {
    _song("devy");
    Els rows;
    int found = 0;
    for (const BeautyRow& b : BEAUTIES) {
        const std::string id = b.id;
        const bool has = g.beauties.count(id) > 0;
        if (has) ++found;
        auto row = std::make_unique<ui::Row>(12);
        row->name = "beauty_" + id;
        row->min_size.x = 540;
        // Her face at the art's own scale, centred in its 60 × 60 box.
        auto face = std::make_unique<ui::ImageBox>(UI::icon_path("b_" + id));
        face->stretch = ui::Stretch::keep;
        face->min_size = {60, 60};
        face->v.fit = ui::Fit::center;
        // A beauty not yet found keeps her row, but the dark tint hides her face, the texts are
        // placeholders and there is no replay button.
        if (!has) face->tint = {0.05f, 0.04f, 0.06f, 0.85f};
        row->add(std::move(face));
        auto col = std::make_unique<ui::Column>(0);
        col->h.expand = true;
        col->v.fit = ui::Fit::center;
        col->add(UI::text(has ? b.name : "Не найдена", 22, has ? UI::TEXT : UI::DIM));
        col->add(UI::text(has ? b.effect : "Ждёт где-то в чаще", 18, has ? UI::GOOD : UI::DIM));
        row->add(std::move(col));
        if (has) {
            auto btn = UI::pbutton("Как нашли", "", 20, "tab");
            btn->name = "replay_" + id;
            btn->v.fit = ui::Fit::center;
            // The id is captured by value because the handler outlives this pass of the loop.
            btn->pressed.connect([this, id] { _beauty_replay(id); });
            row->add(std::move(btn));
        }
        rows.push_back(std::move(row));
    }
    // The size counts bytes, not letters: in UTF-8 the nine Cyrillic letters take 18, so "3/9"
    // makes 22 with the space. snprintf would cut a longer title rather than overrun.
    char title[64];
    std::snprintf(title, sizeof title, "Красавицы %d/%d", found, BEAUTIES_N);
    _popup(title,
           els(_wrap("Кощей обратил красавиц в деревья. Срубишь такое дерево, и красавица оживёт, переберётся "
                     "в Киев и будет помогать тебе, даже после зимовки.",
                     18, UI::TEXT),
               _slot(std::move(rows))),
           {{"Закрыть", {}, "buy", ""}}, "Красавицы");
}

// ---- adverts -----------------------------------------------------------------------------

bool Shell::watch_ad(const std::string& kind, const std::string& reward, std::function<void()> on_done) {
    // On false, on_done is never called and no view is counted.
    if (ad_box || g.ad_left(kind) <= 0) return false;
    close_popup();
    auto ad = std::make_unique<AdView>(reward);
    ad->finished.connect([this, kind, on_done = std::move(on_done)] {
        ad_box = {};
        // The view is counted only when the advert finishes, and before on_done, so the reward
        // code runs with the count updated and ad_box free.
        g.ad_seen(kind);
        g.stat("ad");
        if (on_done) on_done();
    });
    ad_box = ui::Weak<AdView>(static_cast<AdView*>(_overlay(std::move(ad))));
    return true;
}

}  // namespace koren
