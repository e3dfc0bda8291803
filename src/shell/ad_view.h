// ad_view.h — the advert placeholder: where a rewarded video would play,
// a dark full-screen cover counts down three seconds, shows the reward it
// pays, and then reports the view as watched.
//
// It is the one point where a real advert player would be attached: it is
// made with the reward text and must raise `finished` once, only after a
// completed view; it then removes itself. It cannot be closed or skipped,
// and it catches every touch while the game runs on beneath it.
#pragma once

#include <string>

#include "ui/element.h"
#include "ui/widgets.h"

namespace koren {

class AdView : public ui::Element {
public:
    static constexpr double SECS = 3.0;

    explicit AdView(std::string reward);

    ui::Signal<> finished;
    std::string reward;
    double left = SECS;
    int shown = 3;     // the number on show: 3, 2, 1, never 0
    bool done = false;
    ui::Label* number = nullptr;

    void process(double dt) override;
    bool on_pointer(const ui::PointerEvent&) override { return true; }
};

}  // namespace koren
