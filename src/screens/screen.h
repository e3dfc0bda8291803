// screen.h — what a tab screen is to the shell: one element filling the
// content area, built once, shown and hidden by the tab bar, updated every
// frame, drawn and touched like any element.
//
// The shell owns the four screens (field, Kiev, skill tree, crew) and talks
// to them only through this interface and their own signals; a screen never
// calls the shell. Screens read the model freely and change it through its
// operations (the field's few written fields are listed in core/game.h).
//
// Order of calls: the shell adds the screen to the content area, calls
// build() once, then show()/hide() on tab changes (the change takes effect
// at the end of the frame in which it was asked for), and update(dt) every
// frame with the frame's time in game seconds, whether shown or not. A
// screen that has nothing to do while hidden checks `visible` itself.
#pragma once

#include "core/game.h"
#include "platform/platform.h"
#include "ui/element.h"

namespace koren {

// A generator for what a screen only shows (chips, sparkles, where a figure
// first appears), seeded from the model's generator without drawing from it:
// the model's stream serves its rules alone, so it never depends on how many
// frames a screen drew, and the window and the console play the same game.
inline Rng view_seed(const Game& game) {
    Rng copy = game.rng;
    return Rng(copy.next_u64() ^ 0x7669657773ull);
}

class Screen : public ui::Element {
public:
    explicit Screen(Game& game) : g(game), view_rng(view_seed(game)) {}

    Game& g;
    // The screen's own generator, for its looks and the rules the field owns
    // (the firebird's schedule, the scare's running trees). Never `g.rng`.
    Rng view_rng;

    // Once, after the screen is in the tree (root() is set).
    virtual void build() {}
    // Every frame, shown or hidden.
    virtual void update(double dt) { (void)dt; }
    // A key the shell did not use itself (Escape and the tab keys are the
    // shell's); true when the screen used it.
    virtual bool key(plat::Key k, bool down) {
        (void)k;
        (void)down;
        return false;
    }

    // Called by the shell's show_tab; the hooks see the change.
    void show() {
        visible = true;
        on_show();
    }
    void hide() {
        visible = false;
        on_hide();
    }

protected:
    virtual void on_show() {}
    virtual void on_hide() {}
};

}  // namespace koren
