// The dialogs' tests: the whole shell of the shell's own tests (a fresh
// model on a fixed clock in a throw-away folder, the real data folder, a
// root of 720 × 1280), plus a sound manager that only listens, a clipboard
// of its own, and a few ways to find and press what a dialog shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/sound_api.h"
#include "shell/ad_view.h"
#include "shell/dialogs.h"
#include "shell/shell_fixture.h"
#include "ui/screen_fit.h"

namespace dialogs_test {

// Hears what the dialogs ask of the sound manager.
class EarSound : public koren::SoundApi {
public:
    struct Play {
        std::string id;
        double db, gap;
    };
    std::vector<Play> plays;
    std::vector<std::string> songs;
    double music = 1, sfx = 1;
    std::vector<double> music_set, sfx_set;

    void play(const std::string& id, double db, double gap) override {
        if (sfx > 0) plays.push_back({id, db, gap});
    }
    void theme(const std::string&) override {}
    void song(const std::string& id) override { songs.push_back(id); }
    void set_music_vol(double v) override { music_set.push_back(music = v); }
    void set_sfx_vol(double v) override { sfx_set.push_back(sfx = v); }
    double music_vol() const override { return music; }
    double sfx_vol() const override { return sfx; }
    void set_world(bool) override {}
    bool world() const override { return true; }
    void frame(double) override {}

    int count(const std::string& id) const {
        int n = 0;
        for (const Play& p : plays) n += p.id == id;
        return n;
    }
};

struct Dialogs : shell_test::World {
    EarSound* ear = nullptr;
    std::string clip;  // the clipboard

    explicit Dialogs(shell_test::Opts o = {}) : World(with_sound(o)) {
        if (!o.start) return;
        wire();
    }
    static shell_test::Opts with_sound(shell_test::Opts o) {
        o.start = false;
        return o;
    }
    // The sound and the clipboard go in before the shell starts.
    void wire() {
        auto s = std::make_unique<EarSound>();
        ear = s.get();
        g.sound = std::move(s);
        host->env.clipboard_get = [this] { return clip; };
        host->env.clipboard_set = [this](const std::string& t) {
            clip = t;
            return true;
        };
        begin();
    }

    // The open popup's key, or "" when none is open.
    std::string popup() const { return s && s->popup ? s->popup_key : ""; }
    // The first button under the named element (a list row), or the element itself.
    ui::Button* button(const std::string& name) {
        ui::Element* e = find(name);
        if (!e) return nullptr;
        if (auto* b = dynamic_cast<ui::Button*>(e)) return b;
        ui::Button* found = nullptr;
        e->walk([&](ui::Element* x) {
            if (!found) found = dynamic_cast<ui::Button*>(x);
            return !found;
        });
        return found;
    }
    // Lays the frame out, then taps the button's centre as a finger would.
    bool press(const std::string& name) {
        frame(0);
        ui::Button* b = button(name);
        if (!b || !b->visible_in_tree()) return false;
        // A row below the fold of its list is scrolled to first.
        for (ui::Element* up = b->parent(); up; up = up->parent())
            if (auto* list = dynamic_cast<ui::Scroll*>(up)) {
                const plat::Rect lr = list->rect(), br = b->rect();
                if (br.y < lr.y || br.y + br.h > lr.y + lr.h) {
                    list->scroll_to(list->scroll + (br.y - lr.y) - 12);
                    frame(0);
                }
                break;
            }
        plat::Vec2 c = centre(b);
        tap(c.x, c.y);
        frame(0);
        return true;
    }
    // Every text the open popup shows, joined by new lines.
    std::string texts() {
        std::string out;
        if (!s || !s->popup) return out;
        s->popup->walk([&](ui::Element* e) {
            if (auto* l = dynamic_cast<ui::Label*>(e)) out += ui::screen_fit::nb(l->text) + "\n";
            if (auto* b = dynamic_cast<ui::Button*>(e)) out += ui::screen_fit::nb(b->text) + "\n";
            return true;
        });
        return out;
    }
    // Texts are shown with no-break spaces after one-letter words.
    bool shows(const std::string& text) { return texts().find(ui::screen_fit::nb(text)) != std::string::npos; }
    // A toast on show or waiting its turn.
    bool toasted(const std::string& text) const {
        const std::string t = ui::screen_fit::nb(text);
        if (s->toast_text == t) return true;
        for (const auto& e : s->toasts)
            if (ui::screen_fit::nb(e.text) == t) return true;
        return false;
    }
    // The advert plays to its end.
    void watch() { run(koren::AdView::SECS + 0.2); }
};

}  // namespace dialogs_test
