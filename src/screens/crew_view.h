// crew_view.h — the crew screen, the tab «Дружина»: one card per row of the
// crew table with an animated portrait, what the row gives, its way to the
// next milestone and two hire buttons (one more, and as many as the kopecks
// pay for). Every rule of cost and hiring is the model's (helper_open,
// hire_cost, max_hire, hire); the screen only shows and asks.
//
// The portraits are the rows' working animations from the field's art file
// (art/thicket/thicket.json), cut to the union of their frames' opaque
// pixels and shown whole-pixel sharp when they are scaled up.
//
// The hauler is the crew's one row that does not chop: his card gives the
// logs of one trip instead of a rate, and, since milestones double only the
// chopping rows, it has no milestone bar. A first hire of one of the epic
// heroes (not an animal, not the hauler) starts the song "bogatyri".
#pragma once

#include <array>
#include <string>
#include <vector>

#include "screens/screen.h"
#include "screens/thicket_art.h"
#include "ui/ui.h"

namespace koren {

class CrewView : public Screen {
public:
    // ---- constants ----
    // Portrait of each crew row: its animation in the field's art file, and
    // the share of its width shown, counted from its right edge (the
    // hauler's drag is cut so the man himself fills the slot).
    struct PortraitRow { const char* anim; double show; };
    static constexpr PortraitRow PORTRAITS[HELPERS_N] = {
        // anim                 show
        {"th_dyatel",           1.0},
        {"th_bobr",             1.0},
        {"th_alesha",           1.0},
        {"th_hauler_empty",     0.8},
        {"th_volkh",            1.0},
        {"th_dobrynya",         1.0},
        {"th_nastasya",         1.0},
        {"th_svyatogor",        1.0},
        {"th_solovey",          1.0},
    };
    // Cards from top to bottom: the hauler right after the woodpeckers.
    static constexpr std::array<int, HELPERS_N> ORDER{0, 3, 1, 2, 4, 5, 6, 7, 8};
    static constexpr int PORTRAIT = 132;       // side of the portrait slot
    static constexpr int PORTRAIT_IN = 108;    // what the picture may fill of it
    static constexpr double MINI = 2.0 / 3.0;  // small icons in amounts
    static constexpr float DEADZONE = 24;      // of the list's drag
    static constexpr float MARGIN = 12;        // round the list and between its entries
    static constexpr int ONE_W = 216, ONE_H = 72, MANY_W = 216, MANY_H = 58;
    static constexpr double FPS = 8;           // an animation without its own rate
    static constexpr ui::Color CLOSED{0.22f, 0.17f, 0.17f, 1};   // a closed row's portrait
    static constexpr ui::Color LIT_TINT{1.4f, 1.3f, 1.0f, 1};    // tutorial pulse
    static constexpr float MANY_OFF_ALPHA = 0.55f;               // caption of a disabled hire-many

    // `art` null: the game's shared copy of the field's art file.
    explicit CrewView(Game& g, ThicketArt* art = nullptr);
    void build() override;
    void update(double dt) override;

    // After one frame, scrolls the list so that the card of crew row i is
    // fully visible (the shell, when the player follows a hiring goal).
    void focus(int i);

    // A hire made on this screen: row, units.
    ui::Signal<int, int> hired;

    // ---- the cards (public so tests read what a player sees) ----
    class Portrait;
    struct Card {
        int row = 0;
        ui::Panel* card = nullptr;
        Portrait* pic = nullptr;
        ui::Panel* badge = nullptr;
        ui::Label* badge_l = nullptr;
        ui::Label* name = nullptr;
        ui::Label* desc = nullptr;
        ui::Row* out_row = nullptr;
        ui::Label* out_l = nullptr;
        ui::Row* locked = nullptr;
        ui::Label* locked_l = nullptr;
        ui::Row* mile_row = nullptr;
        ui::Bar* bar = nullptr;
        ui::Button* one = nullptr;
        ui::Button* many = nullptr;
        ui::Element* many_cap = nullptr;
        ui::Label* many_n = nullptr;
        ui::ImageBox* many_icon = nullptr;
        ui::Label* many_price = nullptr;
        double fps = FPS;
        int last_open = -1;  // the open state last drawn; −1 before the first frame
        int frame = 0;       // the portrait's frame now
    };
    std::vector<Card> cards;  // in ORDER
    Card* card_of(int row);

    ui::Scroll* list = nullptr;
    ui::Label* head_count = nullptr;
    ui::Label* head_logs = nullptr;
    ui::Panel* auto_chip = nullptr;

    double t = 0;  // the screen's clock; runs whether shown or not

    // The units hire-many offers now: max(max_hire(row), 2).
    int many_count(int row) const;
    // The name as the card writes it: a line break after every hyphen.
    static std::string card_name(const std::string& name);

    // A text cut to max_w screen pixels at `size`, ending in "…" when cut.
    static std::string ellipsize(const std::string& s, int size, float max_w);

private:
    void refresh();
    void refresh_card(Card& c);
    void press(int row, bool many);
    void apply_focus();

    ThicketArt* art_;
    int focus_row_ = -1;
    int focus_wait_ = 0;
};

// A crew row's portrait: the frames of its animation through one fixed
// rectangle (the union of their opaque pixels, cut to the row's share),
// scaled to fit the slot — whole pixels when it grows, smooth when it must
// shrink — and centred.
class CrewView::Portrait : public ui::Element {
public:
    Portrait(ThicketArt& art, const std::string& anim, double show);
    ui::Rect src{};       // texture pixels of every frame shown
    double zoom = 1;      // screen pixels per texture pixel
    bool sharp = true;    // nearest-pixel (a whole zoom) or smooth
    int frame = 0;
    ui::Color tint{1, 1, 1, 1};
    int frames() const;
    const ArtEntry& entry() const { return art_.at(anim_); }
    ui::Rect picture_rect() const;  // where the picture lands (after layout)
    void draw(ui::Canvas& c) override;

private:
    ThicketArt& art_;
    std::string anim_;
    std::vector<plat::Texture> smooth_;  // linear copies, only when shrinking
};

}  // namespace koren
