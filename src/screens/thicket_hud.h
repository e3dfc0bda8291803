// thicket_hud.h — the field's head-up display: the plot plate, the boost row
// with its tips, the chronicle plate, the centred notices (the clearing
// banner, the plot intro, the end note, the gold-tree note) and the arrows
// over the last trees.
//
// The display reads the model and a few facts of the field (its size, the
// plot change clock, the intro clock) every frame and lays itself out into
// a list of pieces — frames, texts, icons and fills in the view's screen
// pixels, all on the 3-pixel grid — which it then draws with the kit. The
// list is public so tests can read exactly what a player would see.
//
// It owns the few clocks of its own (the open tip, the reward confirmation,
// the gold-tree note) and answers the model's obj_down for the gold note;
// everything else of the field (the plot change, the intro clock, the map)
// belongs to the view and is only read.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "screens/thicket_parts.h"
#include "ui/ui.h"

namespace koren {

// What the display reads of the field each frame.
struct HudScene {
    double w = 720, h = 1280;     // the view's size, screen pixels
    double ox = 0, oy = 0;        // the view's top-left on the canvas (for touches)
    double cleared_t = -1.0;      // the plot change clock; −1 when none runs
    double bonus = 0.0;           // the clearing bonus of the running change
    double intro_t = 99.0;        // seconds since the plot was entered
    bool map_opened = false;      // the player has opened the map at least once
    // Where the first line of plates must end (a button of the field shares
    // it); −1: 12 pixels from the right edge, like every other line.
    double row_right = -1;
};

// One piece of the display, in the view's screen pixels.
struct HudItem {
    enum Kind { frame, text, icon, fill, border };
    Kind kind = fill;
    std::string id;            // what it is ("plot_title", "chron_row1", …)
    ui::Rect r;                // text: its line box; border: the outer rectangle
    std::string s;             // frame kind, text or icon name
    int size = 0;              // text: the requested size (drawn at UI::fs)
    plat::Color color{1, 1, 1, 1};  // text colour, fill colour or icon tint
    float alpha = 1;
    int outline = -1;          // text outline in pixels; −1: the kit's rule
    float width = 0;           // border: thickness
};

class FieldHud : public ThicketHud {
public:
    static constexpr double CLEAR_T = 2.0;
    static constexpr const char* CLEAR_WORD = "Управились!";
    static constexpr double CLAIM_T = 0.9;
    static constexpr double GOLD_NOTE = 2.4;
    static constexpr double BTN_BOTTOM = 15.0;
    static constexpr double TIP_T = 3.0;        // how long an opened tip shows
    static constexpr double TIP_FADE = 0.3;
    static constexpr double INTRO_T = 2.0;
    static constexpr std::array<plat::Color, 3> FIRE{plat::Color::hex(0xff8a2a), plat::Color::hex(0xffd24a),
                                                     plat::Color::hex(0xff5a1f)};
    static constexpr plat::Color DARK = plat::Color::hex(0x1b1416);
    static constexpr plat::Color BAR_GREEN = plat::Color::hex(0x4f9a3e);
    static constexpr plat::Color BAR_LIGHT = plat::Color::hex(0x7cc24e);
    static constexpr plat::Color QUEST_FILL = plat::Color::hex(0xc8962c);

    // How the display reaches the field. Every hook may be empty.
    struct Hooks {
        std::function<HudScene()> scene;
        // World rectangle of object j's picture and its foot, for the arrows.
        std::function<std::optional<ui::Rect>(int)> sprite;
        std::function<WPt(int)> foot;
        std::function<void()> letopis;            // the chronicle plate was tapped
        std::function<void(const FxFloat&)> add_float;
    };

    FieldHud(Game& g, Hooks hooks);
    ~FieldHud() override;
    FieldHud(const FieldHud&) = delete;
    FieldHud& operator=(const FieldHud&) = delete;

    // ---- ThicketHud ----
    void update(double dt) override;
    void draw_world(plat::Renderer& r, WorldLayer layer) override;
    void draw_screen(plat::Renderer& r) override;
    bool touch(const ui::PointerEvent& e, TouchStep step) override;
    void resync() override;
    void claimed(const std::string& icon, double amount) override;
    double chron_top() const override { return chron_rect.empty() ? -1.0 : chron_rect.y; }

    // ---- what is shown ----
    // Lays the display out for the model and the field as they are now.
    const std::vector<HudItem>& layout();
    const std::vector<HudItem>& items() const { return items_; }
    // The first piece with this id in the last layout, or null.
    const HudItem* shown(const std::string& id) const;
    // The texts of the last layout, in drawing order.
    std::vector<std::string> texts() const;
    // The lowest edge of the boost row (the scare display sits 9 below it).
    double row_bottom() const override { return row_bottom_; }

    // The arrows over the last trees: where their tips point (world points).
    std::vector<WPt> arrows() const;

    // ---- the rules, open to tests ----
    int plot_shown() const;               // the plot the plate names
    int standing() const;                 // objects with hit points left
    bool first_phase() const;             // the plot change's first phase runs
    std::string plot_caption() const;     // the caption of the plate's bar
    double plot_share() const;            // its fill, 0..1
    static std::string time_left(double secs);     // "12 с", "1:15", "1:01:40"
    static std::string strength(double k);         // "1,2", "3", "14"
    std::vector<std::string> tip_lines(const std::string& tip) const;
    // The tips' numbers in words, so each is written once, in the model:
    // how many times ("вдвое", "втрое", "вчетверо", else "в 2,5 раза"), and a
    // length of time, whole minutes as minutes, else seconds ("10 минут",
    // "Минута" when `capital` and nominative, "минуту" after "на").
    static std::string times_word(double k);
    static std::string span_text(double secs, bool accusative, bool capital = false);
    // The quest line's first row fitted to `room` pixels (see fit_line).
    std::string quest_row1(double room) const;
    // The full text if it fits, else the title, else the title cut word by
    // word from its end with "…" appended (one word at least).
    static std::string fit_line(const std::string& full, const std::string& title, double room,
                                const std::function<double(const std::string&)>& width);
    // Width of a text at a requested size, as the kit draws it.
    static double text_w(const std::string& s, int size);
    static double line_h(int size);

    // ---- screen state ----
    double hero_tip = 0.0;       // seconds the open tip still shows
    std::string tip_of;          // "silushka", "sila", "kvas" or "raz"
    bool raz_hint = false;       // the "Раззудись" tip has opened by itself once
    double claim_t = 9.0;        // seconds since a quest reward was taken
    double gold_note = 9.0;      // seconds since a gold tree fell
    double clock = 0.0;          // the display's own clock (bobbing, pulsing)
    ui::Rect hero_rect{};
    std::vector<std::pair<std::string, ui::Rect>> buff_rects;  // tip name, plate
    ui::Rect chron_rect{};
    bool chron_drawn = false;    // the chronicle plate was laid out at least once

private:
    Game& g_;
    Hooks hooks_;
    HudScene sc_;
    std::vector<HudItem> items_;
    double row_bottom_ = -1;
    ScopedConnection conn_down_;  // the gold note's watch on felled objects
    bool banner_on_ = false, intro_on_ = false;

    // Drawing helpers: kit elements reused from frame to frame.
    std::vector<std::unique_ptr<ui::Label>> labels_;
    std::vector<std::unique_ptr<ui::ImageBox>> icons_;
    std::map<std::string, ui::NineStyle> frames_;

    HudScene scene() const;
    void toggle(const std::string& tip);
    void add(HudItem it) { items_.push_back(std::move(it)); }
    void add_text(const std::string& id, const std::string& s, int size, plat::Color c, double x, double cy,
                  float alpha = 1, int outline = -1);
    void add_frame(const std::string& id, const std::string& kind, ui::Rect r, float alpha = 1);
    void add_icon(const std::string& id, const std::string& name, ui::Rect r, float alpha = 1,
                  plat::Color tint = {1, 1, 1, 1});
    void add_fill(const std::string& id, ui::Rect r, plat::Color c, float alpha = 1);

    void lay_notices();
    void lay_gold_note();
    void lay_plot_plate();
    void lay_boost_row();
    void lay_tip();
    void lay_chronicle();
};

}  // namespace koren
