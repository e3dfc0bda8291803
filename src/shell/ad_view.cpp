// ad_view.cpp — the advert placeholder's cover and countdown.
#include "shell/ad_view.h"

#include <algorithm>
#include <cmath>

#include "ui/ui.h"

namespace koren {

using ui::UI;

AdView::AdView(std::string r) : reward(std::move(r)) {
    name = "ad_view";
    fill();
    filter = ui::Filter::stop;
    auto* cover = make<ui::Fill>(plat::Color{0.03f, 0.02f, 0.03f, 0.94f});
    cover->fill();
    cover->filter = ui::Filter::ignore;
    auto* mid = make<ui::Center>();
    mid->fill();
    mid->filter = ui::Filter::ignore;
    auto* col = mid->make<ui::Column>(24);
    col->filter = ui::Filter::ignore;
    auto centred = [](std::unique_ptr<ui::Label> l) {
        l->align = ui::HAlign::center;
        l->filter = ui::Filter::ignore;
        return l;
    };
    col->add(centred(UI::text("Реклама", 22, UI::DIM)));
    col->add(centred(UI::text("Здесь будет ролик", 30, UI::TEXT)));
    // The column owns the label; number is a plain pointer to it, through which process() rewrites
    // the digit.
    number = col->add(centred(UI::text("3", 90, UI::GOLD_T)));
    number->name = "ad_number";
    auto pay = centred(UI::text("Награда: " + reward, 22, UI::GOOD));
    pay->wrap = ui::Wrap::word;
    pay->min_size.x = 520;
    col->add(std::move(pay));
}

void AdView::process(double dt) {
    if (done) return;
    // A NaN would stay in left for good and the countdown would never end, so only finite,
    // positive steps count.
    if (std::isfinite(dt) && dt > 0) left -= dt;
    // Rounded up, and never 0: the last second reads 1.
    shown = std::max(1, int(std::ceil(left)));
    // Rounding up keeps each digit on show for a full second: 2.4 seconds left reads 3, and 2.0
    // reads 2.
    std::string s = std::to_string(shown);
    if (number->text != s) number->text = s;
    if (left <= 0) {
        // done is set before the signal, so another process() call returns early and finished
        // cannot be raised twice. free() comes last, after the final use of members.
        done = true;
        finished.emit();
        free();
    }
}

}  // namespace koren
