// tech_view.h — the skill-tree screen, the tab «Древо»: the 39 nodes of the
// skill table drawn as a tree growing from a centre plate in four
// directions, one per branch, that the player pans and zooms; below it one
// node at a time in the information panel with its effect, its price in
// cunning and the buy button. The endless repeats after the table have no
// place in the tree and appear only in the panel.
//
// Every rule of opening, pricing and buying is the model's (tech_open,
// tech_cost, tech_next, buy_tech); the screen only shows and asks. It keeps
// no randomness of its own and never touches Game::rng.
//
// Units. The tree is laid out once in tree units; the canvas draws it at
// the zoom `fit` around `origin`, the canvas point of the tree's centre, in
// the canvas element's own pixels (0, 0 at its top-left). Node squares,
// links and the centre plate are snapped to the 3-pixel grid counted from
// `origin`, so the whole tree keeps one grid however it is panned.
//
// Input on the canvas: one finger (the mouse is finger 0) pans at once; a
// release is a tap only when the finger was dragged no more than TAP_SLOP
// in total and ends within TAP_SLOP of where it came down; a second finger
// starts a pinch, after which the gesture is no tap; the wheel zooms about
// the pointer. Pan and zoom always end inside their clamps.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "screens/screen.h"
#include "ui/ui.h"

namespace koren {

class TechView : public Screen {
public:
    // ---- constants (lengths in tree units, drawn × fit) ----
    static constexpr double NODE = 66;          // side of a node square
    static constexpr double ICON = 42;          // base icon size, drawn at 2 × ICON × fit / FIT0
    static constexpr double STEP_V = 112;       // between levels of the vertical branches
    static constexpr double STEP_H = 108;       // between levels of the horizontal branches
    static constexpr double LANE = 96;          // between neighbouring leaves across a branch
    static constexpr double R0_V = 176;         // centre to a vertical branch's root
    static constexpr double R0_H = 240;         // centre to a horizontal branch's root
    static constexpr double FIT0 = 1.65, FIT_MIN = 0.55, FIT_MAX = 2.6;
    static constexpr double TAP_SLOP = 20;      // screen pixels a tap may drag and stray
    static constexpr double TAP_GROW = 10;      // a node takes taps this far around its square
    static constexpr double WHEEL = 1.12;       // zoom per wheel notch
    static constexpr double PLATE = 1.3;        // centre plate side, in nodes
    static constexpr double PLATE_TAP = 1.2;    // the plate's tap square, in nodes
    static constexpr float BRACKET_LEN = 18, BRACKET_W = 6;
    static constexpr int PANEL_SLOT = 96;       // the information panel's icon slot
    static constexpr int BUY_W = 198, BUY_H = 63;

    static constexpr ui::Color LOCKED{0.34f, 0.31f, 0.3f, 1};     // icon tint of a node not open
    static constexpr ui::Color LINE_OFF = ui::Color::hex(0x4a3630);  // link to a node not owned
    static constexpr ui::Color LIT_TINT{1.4f, 1.3f, 1.0f, 1};        // tutorial pulse

    // The four branches: where each grows, its colour and its label.
    struct BranchRow { const char* branch; const char* label; uint32_t color; int dx, dy; };
    static constexpr int BRANCHES_N = 4;
    static constexpr BranchRow BRANCHES[BRANCHES_N] = {
        // branch        label        colour      dir x  dir y
        {"Герой",        "Герой",     0xe0603a,    0,    -1},
        {"Деревня",      "Киев",      0xf2cf4a,    1,     0},
        {"Добыча",       "Добыча",    0x7cc24e,    0,     1},
        {"Дружина",      "Дружина",   0x62aee8,   -1,     0},
    };
    // The row of BRANCHES for a branch name; −1 when unknown.
    static int branch_row(const std::string& branch);

    enum State { OWNED = 0, OPEN = 1, LOCKED_ST = 2 };

    explicit TechView(Game& g);
    void build() override;
    void update(double dt) override;

    // Selects node i and, on the next frame, centres the view on it (the
    // shell, when the player follows a task to a skill).
    void focus(int i);
    // The long description of an effect kind with factor x; also used by
    // other screens to describe a skill. Empty for an unknown kind.
    static std::string effect_text(const std::string& kind, double x);

    // A node was bought from this screen.
    ui::Signal<int> bought;

    // ---- the tree, laid out once from the skill table (tree units) ----
    struct Piece {
        ui::V2 a, b;  // a straight, axis-parallel piece of a link
        int node;     // the node it leads to (its colour follows that node)
    };
    struct BranchLabel {
        int row;      // into BRANCHES
        int root;     // the branch's root node
        ui::V2 dir;
    };
    const std::vector<ui::V2>& positions() const { return pos_; }
    const std::vector<Piece>& pieces() const { return pieces_; }
    const std::vector<BranchLabel>& labels() const { return labels_; }
    // The tree's bounding box: every node position ± NODE.
    ui::Rect bounds() const { return box_; }

    // ---- state ----
    int state(int i) const;   // OWNED, OPEN or LOCKED_ST
    int current() const;      // sel when set, else the model's suggestion
    bool placed(int i) const { return i >= 0 && i < int(pos_.size()); }

    double fit = FIT0;
    ui::V2 origin{0, 0};      // canvas point of the tree's centre
    int sel = -1;             // the selected node, −1 = none
    int focus_i = -1;         // a node to bring into view on the next frame

    // ---- geometry on the canvas (the canvas element's own pixels) ----
    ui::Element* canvas() const { return canvas_; }
    ui::V2 canvas_size() const;
    int node_side() const;            // round(NODE × fit / 3) × 3
    ui::Rect node_rect(int i) const;  // a node's square
    ui::Rect plate_rect() const;      // the centre plate
    int line_w() const;               // width of a link
    int icon_scale() const;           // screen pixels per icon pixel in a node
    ui::Rect label_rect(const BranchLabel& l) const;
    // The node whose square grown by TAP_GROW holds p, or −1.
    int node_at(ui::V2 p) const;

    // Zooms to nf (clamped to FIT_MIN … FIT_MAX) keeping the tree point
    // under p under p, then clamps.
    void zoom_about(double nf, ui::V2 p);
    // Keeps origin so that no empty room shows past the tree's edge, or
    // centres an axis on which the scaled tree fits; rounds it.
    void clamp_origin();
    // Lays out afresh when the canvas size changed and applies a pending
    // focus; the frame does it, tests may call it after a layout.
    void sync_canvas();

    // ---- the information panel ----
    ui::Panel* info = nullptr;
    ui::Panel* slot = nullptr;
    ui::ImageBox* slot_icon = nullptr;
    ui::Label* name_l = nullptr;
    ui::Label* desc_l = nullptr;
    ui::Button* buy = nullptr;
    ui::ImageBox* check = nullptr;
    // What the panel was last built for.
    int shown_node = -2, shown_state = -1;

    double t = 0;  // the screen's clock, for pulses

    // Pointer input of the canvas (local pixels); public for tests of the
    // gesture rules without a tree around the screen.
    bool canvas_pointer(const ui::PointerEvent& e, ui::V2 local);
    void draw_canvas(ui::Canvas& c, ui::Rect r);

protected:
    void on_show() override;

private:
    void layout_tree();
    void refresh_panel();
    void press_buy();
    void tap(ui::V2 p);
    ui::V2 snap_pt(ui::V2 tree_pt) const;  // tree point → canvas, on origin's grid

    ui::Element* canvas_ = nullptr;
    std::vector<ui::V2> pos_;
    std::vector<std::string> icon_;  // per node
    std::vector<int> branch_;        // per node, into BRANCHES (−1: unknown)
    std::vector<Piece> pieces_;
    std::vector<BranchLabel> labels_;
    ui::Rect box_{};
    ui::V2 laid_{-1, -1};  // the canvas size last laid out; −1, −1: afresh

    // The gesture.
    std::map<int, ui::V2> fingers_;
    ui::V2 press_{0, 0};
    double dragged_ = 0;
    bool tap_ok_ = false;
    double pinch_d0_ = 1, pinch_f0_ = FIT0;
};

}  // namespace koren
