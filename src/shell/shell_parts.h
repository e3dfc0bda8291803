// shell_parts.h — small element kinds the shell's own files share: a layer
// that places its children itself once their sizes are known, the floating
// gain panel, and the colour mix of the pulsing icons.
#pragma once

#include <functional>
#include <string>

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

inline ui::Color mix(ui::Color a, ui::Color b, double k) {
    const float f = float(k);
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

}  // namespace koren
