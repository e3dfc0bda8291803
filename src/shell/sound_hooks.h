// sound_hooks.h — the interface's share of the sound: every button that
// enters the tree plays "tap" at −4 dB when pressed.
//
// The sound manager may not know the interface kit, so the shell hooks the
// root once, before any screen is built. A button taken out and put back
// enters again; it is still connected only once, and a new button born
// where a dead one lived is connected afresh.
#pragma once

#include <map>
#include <memory>

#include "core/game.h"
#include "services/sound_api.h"
#include "ui/element.h"
#include "ui/widgets.h"

namespace koren {

inline void tap_on_buttons(ui::Root& root, Game& g) {
    auto before = root.on_enter;
    auto done = std::make_shared<std::map<const ui::Button*, std::weak_ptr<char>>>();
    root.on_enter = [before, &g, done](ui::Element* e) {
        if (before) before(e);
        auto* b = dynamic_cast<ui::Button*>(e);
        if (!b) return;
        auto it = done->find(b);
        if (it != done->end() && !it->second.expired()) return;
        if (done->size() > 256)
            for (auto i = done->begin(); i != done->end();) i = i->second.expired() ? done->erase(i) : std::next(i);
        (*done)[b] = b->life();
        b->pressed.connect([&g] { play_sound(g, "tap", -4.0); });
    };
}

}  // namespace koren
