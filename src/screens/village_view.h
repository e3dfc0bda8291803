// village_view.h — the Kiev screen, the tab «Деревня»: the town picture
// that grows with the buildings and frames itself on what is built and
// under construction, its stage badge and the talking prince; the strip of
// the seven resources and their rates; the scrolling list of buildings, one
// row per building, from which levels are started and running jobs are
// sped up.
//
// It reads the model and changes it only through start_build; everything
// else goes to the shell through its signals (speed_up, details,
// beauties_open). The shell calls focus() and _refresh(); the building
// dialog uses EFFECT_ICON and _eff_value().
//
// Units: the town picture's own pixels ("town pixels", a square of
// `size` of them, see realm.json) are drawn at `zoom` screen pixels each;
// one art pixel is 3 town pixels, so at full zoom the town is on the same
// 3-pixel grid as the rest of the game. `cam` is the town point at the
// picture's top-left corner.
//
// Everything here runs only while the screen is visible, except the
// reactions to the model's `built` and `wintered`.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/rng.h"
#include "screens/dusk.h"
#include "screens/screen.h"
#include "ui/widgets.h"

namespace koren {

// The town's art data, art/realm/realm.json: the thumbnails, the town
// picture (size, base, the house pictures in growth order) and the
// scaffolding. Missing or broken data leaves the parts it would describe
// empty; without "village" no picture is drawn.
struct RealmArt {
    struct Obj {
        std::string b, file;
        double x = 0, y = 0, w = 0, h = 0;  // town pixels
        std::vector<ui::V2> windows;        // centres of its lit panes, town pixels
        int covers = -1;                    // the earlier picture of its spot it replaces
    };
    struct Lesa {
        std::string file;
        double w = 0, h = 0;            // its own pixels
        double bx = 0, by = 0;          // the point standing on the ground
        std::array<double, 4> slice{};  // left, top, right, bottom kept when sized
        bool sliced = false;
    };
    std::map<std::string, std::string> thumbs;  // building → picture
    bool has_village = false;
    double size = 0;   // side of the square town
    double px = 1;     // town pixels per texel of the pictures
    std::string base;
    std::vector<Obj> objs;
    Lesa lesa;

    // From the text of the file; false (and nothing kept) when it is not JSON.
    bool parse(const std::string& json_text);
    // From the data folder.
    bool load(const std::string& data_path = "art/realm/realm.json");
};

class VillageView : public Screen {
public:
    // ---- constants ----
    static constexpr double PIC_H = 600.0;     // height of the town picture
    static constexpr double STRIP_H = 128.0;   // the resource strip under it
    static constexpr double ZOOM_MAX = 1.0;    // one town pixel per screen pixel
    static constexpr double MARGIN = 70.0;     // town pixels kept around the framed houses
    static constexpr double SMALL = 2.0 / 3.0; // small icons
    static constexpr plat::Color WINDOW_GLOW{1.25f, 1.0f, 0.6f, 0.85f};
    static constexpr double BUBBLE_TOP = 78.0;
    static constexpr double PRINCE_FIRST = 2.5;
    static constexpr double PRINCE_EVERY_MIN = 20.0, PRINCE_EVERY_MAX = 40.0;
    static constexpr double PRINCE_T = 4.5;    // a line's display time when it cannot be read
    static constexpr double NAME_H = 24.0;
    static constexpr const char* PRINCE_NAME = "Князь Владимир";
    static constexpr plat::Color SPEECH_INK = plat::Color::hex(0x3a2a2a);
    static constexpr plat::Color SPEECH_BG = plat::Color::hex(0xf4e8c8);
    static constexpr plat::Color SPEECH_NAME = plat::Color::hex(0xa0401c);
    static constexpr double BUBBLE_LINE_W = 390.0;  // widest line of the bubble
    static constexpr int BUBBLE_SIZE = 20, BUBBLE_NAME_SIZE = 16;
    static constexpr double TAP_SLOP = 24.0;   // press and release this far apart is no tap
    // The row's button: at least 132 wide, and wide enough that the longest
    // time a job can have left ("24:00:00") fits its bar beside the sila icon.
    static constexpr float BUTTON_MIN_W = 132, BUTTON_H = 72;
    static constexpr float SILA_X = 12, SILA_W = 28;  // the sila icon at the bar's left
    static constexpr float BAR_INSET = 9;             // the job's bar inside the button
    static constexpr float LEFT_SHIFT = 24;           // the time left, right of the middle
    static constexpr plat::Color SCAFFOLD_BAR = plat::Color::hex(0x7cc24e);

    // The stage phrases: after "Откроется " in a locked row, and in
    // "%s уже не влезет" in a row at the cap.
    struct StageWords { const char* stage; const char* in; const char* to; };
    static constexpr int STAGE_WORDS_N = 8;
    static constexpr StageWords STAGE_WORDS[STAGE_WORDS_N] = {
        // stage                 STAGE_IN                STAGE_TO
        {"Пепелище",            "на пепелище",          "На пепелище"},
        {"Слобода",             "в слободе",            "В слободу"},
        {"Подол",               "на Подоле",            "На Подол"},
        {"Посад",               "в посаде",             "В посад"},
        {"Детинец",             "в детинце",            "В детинец"},
        {"Верхний град",        "в Верхнем граде",      "В Верхний град"},
        {"Златоглавый Киев",    "в златоглавом Киеве",  "В златоглавый Киев"},
        {"Стольный Киев",       "в стольном Киеве",     "В стольный Киев"},
    };
    static std::string STAGE_IN(const std::string& stage);
    static std::string STAGE_TO(const std::string& stage);

    // The icon of a building's effect (also the building dialog's).
    struct EffectIconRow { const char* building; const char* icon; };
    static constexpr int EFFECT_ICON_N = 16;
    static constexpr EffectIconRow EFFECT_ICON[EFFECT_ICON_N] = {
        // building        icon
        {"Изба",           "derevnya"},
        {"Пашня",          "zerno"},
        {"Торг",           "kopeyka"},
        {"Мастерская",     "smekalka"},
        {"Пасека",         "myod"},
        {"Каменоломня",    "kamen"},
        {"Кузня",          "sila"},
        {"Лесопилка",      "brevno"},
        {"Охотник",        "meha"},
        {"Рудник",         "zhelezo"},
        {"Мельница",       "zerno"},
        {"Ярмарка",        "kopeyka"},
        {"Амбар",          "chasy"},
        {"Терем",          "derevnya"},
        {"Храм",           "slava"},
        {"Кремль",         "druzhina"},
    };
    static std::string effect_icon(const std::string& b);

    // `art` null: the screen reads art/realm/realm.json itself when built.
    explicit VillageView(Game& g, const RealmArt* art = nullptr);
    ~VillageView() override;

    // ---- signals to the shell ----
    ui::Signal<std::string> speed_up;  // the button of a row under construction
    ui::Signal<std::string> details;   // a tap on an unlocked building's thumbnail
    ui::Signal<> beauties_open;        // the beauty button

    // ---- operations ----
    void build() override;
    void update(double dt) override;
    // Refresh, wait one frame, then scroll the list so that b's row shows.
    void focus(const std::string& b);
    // Plate, beauty count, strip and every row from the model, rows sorted.
    void _refresh();
    // The effect text of b at level l (the model's wording).
    std::string _eff_value(const std::string& b, int l) const { return g.eff_value(b, l); }

    // ---- the town picture (village_town.cpp) ----
    RealmArt art;
    std::map<std::string, std::vector<int>> pics_of;  // building → its pictures, in file order
    ui::V2 cam{0, 0};
    double zoom = 1.0;
    bool cam_placed = false;
    double t = 0.0;  // the screen's clock, for animations

    // How many of n pictures show at level l: all the levels' worth, and a
    // building with more than ten pictures spreads the extra over 3 … 10.
    static int shown_count(int n, int l);
    // Indices into art.objs of the shown pictures, buildings in BUILD_ORDER.
    std::vector<int> shown() const;
    // The construction spots of b's next level (empty when no picture).
    std::vector<int> spots(const std::string& b) const;
    // Spots of every running job, with the job's building.
    std::vector<std::pair<std::string, int>> all_spots() const;
    struct Box { double x0 = 0, y0 = 0, x1 = 0, y1 = 0; };
    // What the camera frames (before the margins) and where it would rest.
    Box frame_box() const;
    struct View { ui::V2 cam; double zoom = 1; };
    View camera_target() const;
    double min_zoom() const;
    void move_camera(double dt);
    // The zoom pictures are drawn at: a whole number of screen pixels per art
    // pixel when the zoom is that near one (crisp, nearest), else as it is.
    bool crisp() const;
    double draw_zoom() const;
    ui::V2 to_screen(ui::V2 town) const;  // picture pixels from the picture's top-left
    // Lights of the shown houses' windows, picture pixels.
    std::vector<Dusk::Light> lights() const;

    // ---- the prince (village_prince.cpp) ----
    struct Bubble {
        std::string text;
        std::vector<std::string> lines;  // wrapped
        double t = 0, dur = 0;
    };
    std::optional<Bubble> bubble;
    double wait = PRINCE_FIRST;
    std::string last_line;
    bool last_idle = false;
    std::string pending;  // "spring", "stage" or empty
    std::string stage_seen;
    Rng view_rng{0x6b69657675ull};  // cosmetic: the waits between lines

    // The display time of a line.
    static double read_time(const std::string& text);
    // Greedy wrapping at spaces to BUBBLE_LINE_W in the bubble's text size.
    static std::vector<std::string> wrap_line(const std::string& text);
    // Whether the town is idle: no job runs and nothing can be started.
    bool idle() const;
    // Picks and shows the next line (the rules of the pending event, idle,
    // the hut); returns it.
    std::string say_next();
    void prince_tick(double dt);
    // Where the bubble points: the prince's home in picture pixels.
    ui::V2 home() const;
    struct BubbleGeom { double x = 0, y = 0, w = 0, h = 0; ui::V2 home; bool tail = false; };
    BubbleGeom bubble_geom() const;

    // ---- the parts, for tests and the shell ----
    struct RowUi {
        std::string b;
        ui::Panel* card = nullptr;
        ui::Panel* slot = nullptr;
        ui::ImageBox* thumb = nullptr;
        ui::Label* name = nullptr;
        ui::Label* level = nullptr;
        ui::ImageBox* eff_icon = nullptr;
        ui::Label* eff = nullptr;
        ui::Element* cost = nullptr;
        std::string cost_key;
        ui::Button* button = nullptr;
        ui::Bar* bar = nullptr;
        ui::Label* left = nullptr;   // time left
        ui::ImageBox* sila = nullptr;
        int group = 0;
        bool pulse = false;
        // What the cost line shows: (icon, text, colour) per piece.
        struct Piece { std::string icon, text; plat::Color color; };
        std::vector<Piece> pieces;
        std::string button_text;     // the duration on the button, or empty
        std::string button_icon;     // "molot", "zamok" or empty
    };
    std::vector<RowUi> rows;  // in BUILD_ORDER
    const RowUi* row(const std::string& b) const;
    std::vector<std::string> row_order() const { return order_; }
    ui::Element* pic = nullptr;       // the picture area
    Dusk* dusk = nullptr;
    ui::Element* overlay = nullptr;   // badge, bubble, the line under the picture
    ui::Label* plate_text = nullptr;  // the carpenters' count
    ui::Button* beauty_btn = nullptr;
    ui::Element* badge = nullptr;
    ui::Label* badge_name = nullptr;
    ui::Bar* badge_bar = nullptr;
    ui::Label* badge_count = nullptr;
    std::vector<ui::Label*> amounts, rates;  // the strip, in RES order
    ui::Scroll* list = nullptr;

    // Times on the row buttons: h:mm:ss from an hour, else m:ss, seconds
    // rounded up, nothing negative.
    static std::string hms(double secs);
    // The rows' button width: BUTTON_MIN_W, or more when the font needs it.
    static float button_w();

protected:
    void on_show() override;

private:
    bool built_ = false;
    bool art_given_ = false;
    std::vector<std::string> order_;
    std::string focus_b_;
    int focus_wait_ = -1;
    ScopedConnection conn_built_, conn_winter_;  // to the model's signals; they end with the screen
    std::map<std::string, plat::Texture> tex_;
    bool tex_linear_ = false;

    void build_rows(ui::Element* into);
    void update_row(RowUi& r);
    void place_left(RowUi& r);
    void set_cost(RowUi& r, std::vector<RowUi::Piece> pieces);
    void sort_rows();
    void update_badge();
    void do_focus();
    void on_built(const std::string& b);

    // Drawing (village_town.cpp, village_prince.cpp).
    plat::Texture tex(plat::Renderer& r, const std::string& path);
    void draw_town(ui::Canvas& c);
    void draw_lesa(plat::Renderer& r, const RealmArt::Obj& spot, double progress, float ox, float oy);
    void draw_overlay(ui::Canvas& c);
    void draw_bubble(ui::Canvas& c);
};

}  // namespace koren
