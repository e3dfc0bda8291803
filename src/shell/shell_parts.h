// shell_parts.h — small element kinds the shell's own files share: a layer
// that places its children itself once their sizes are known, the floating
// gain panel, the top bar's row and its stock amounts, and the colour mix of
// the pulsing icons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/element.h"
#include "ui/widgets.h"

namespace koren {

// Places its children by a callback at layout time, after they were
// measured, so a centred box lands on the grid in the frame it appears.
class Laid : public ui::Element {
public:
    std::function<void(Laid&)> lay;
    Laid() {
        fill();
        filter = ui::Filter::ignore;
    }
    void arrange() override {
        if (lay) lay(*this);
        Element::arrange();
    }
};

// One floating gain: it waits, fades in while rising, then fades out.
class GainFloat : public ui::Panel {
public:
    static constexpr double WAIT = 0.25, FADE_IN = 0.15, RISE = 1.6, FADE_OUT = 0.4;
    static constexpr float UP = 60, UP_END = 81;
    using ui::Panel::Panel;
    float y0 = 0;
    double t = 0;     // negative while waiting
    // Offset above y0 and opacity at time t.
    float lift() const;
    float alpha() const;
    bool over() const { return t >= RISE + FADE_OUT; }
};

// A stock's amount written to fit the room its cell has. The usual look is
// one line at the bar's size; a long amount puts its word form under the
// number, then goes down to the font's smaller size. The number and its word
// are never cut, so a late game's «32,7 квинтлн» stays readable while the
// bar keeps to the window's width.
class StockAmount : public ui::Label {
public:
    static constexpr int SIZE = 18, SMALL = 9;
    StockAmount();
    std::string amount;   // as Game::fmt writes it
    float room = 0;       // widest the text may be; 0 until the bar is laid out
    bool overflow = false;  // nothing fits (an absurd amount): the cell clips it
    ui::V2 measure_content() override;

private:
    void choose();
    std::string chosen_for_;
    float chosen_room_ = -1;
};

// The top bar's row: the stock cells share what the buttons leave of the
// width equally, and each amount is told how much of its share it may use.
class TopRow : public ui::Row {
public:
    using ui::Row::Row;
    struct Cell { ui::Element* cell; StockAmount* text; };
    std::vector<Cell> cells;
    void arrange() override;
};

inline ui::Color mix(ui::Color a, ui::Color b, double k) {
    const float f = float(k);
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

}  // namespace koren
