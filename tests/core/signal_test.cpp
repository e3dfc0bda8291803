// The one signal of the game, as the model and the interface use it: order,
// silence, listeners that come and go while it calls, and connections that
// end themselves with their owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/signal.h"
#include "fresh_game.h"

namespace {

using koren::Connection;
using koren::ScopedConnection;
using koren::Signal;

TEST(Signals, ListenersHearInOrderUnlessMuted) {
    bool quiet = false;
    Signal<int, std::string> s{&quiet};
    std::vector<std::string> heard;
    s.connect([&](int n, const std::string& w) { heard.push_back("a" + std::to_string(n) + w); });
    s.connect([&](int n, const std::string& w) { heard.push_back("b" + std::to_string(n) + w); });
    s.emit(1, "x");
    quiet = true;
    s.emit(2, "y");
    quiet = false;
    s.emit(3, "z");
    EXPECT_EQ(heard, (std::vector<std::string>{"a1x", "b1x", "a3z", "b3z"}));
}

// What listeners do to the list while the signal calls them, and what the
// same emission and the next one then reach.
TEST(Signals, ListenersComingAndGoingDuringACall) {
    struct Case {
        const char* what;
        std::vector<std::string> first, second;
    };
    const Case cases[] = {
        {"a leaves", {"a", "b", "c"}, {"b", "c"}},
        {"a removes c", {"a", "b"}, {"a", "b"}},
        {"a adds d", {"a", "b", "c"}, {"a", "b", "c", "d"}},
        {"a clears", {"a"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Signal<> s;
        std::vector<std::string> heard;
        Connection ca, cc;
        const std::string what = c.what;
        bool done = false;
        ca = s.connect([&] {
            heard.push_back("a");
            if (done) return;
            done = true;
            if (what == "a leaves") ca.disconnect();
            if (what == "a removes c") cc.disconnect();
            if (what == "a adds d") s.connect([&] { heard.push_back("d"); });
            if (what == "a clears") s.clear();
        });
        s.connect([&] { heard.push_back("b"); });
        cc = s.connect([&] { heard.push_back("c"); });
        s.emit();
        EXPECT_EQ(heard, c.first);
        heard.clear();
        s.emit();
        EXPECT_EQ(heard, c.second);
    }
}

TEST(Signals, AScopedConnectionEndsWithItsOwnerAndOutlivesItsSignal) {
    Signal<int> s;
    int heard = 0;
    {
        ScopedConnection kept = s.connect([&](int n) { heard += n; });
        s.emit(1);
        ScopedConnection moved = std::move(kept);  // the listener goes with the new owner
        s.emit(10);
        EXPECT_TRUE(moved.connected());
        EXPECT_FALSE(kept.connected());
    }
    s.emit(100);
    EXPECT_EQ(heard, 11);
    EXPECT_EQ(s.size(), 0u);

    ScopedConnection replaced = s.connect([&](int) { heard = -1; });
    replaced = s.connect([&](int n) { heard = n; });  // the first listener ends here
    s.emit(7);
    EXPECT_EQ(heard, 7);
    EXPECT_EQ(s.size(), 1u);

    // A connection kept past its signal's end does nothing when it ends.
    auto gone = std::make_unique<Signal<>>();
    ScopedConnection late = gone->connect([] {});
    gone.reset();
    EXPECT_FALSE(late.connected());
    late.disconnect();
}

using SignalsOfTheModel = FreshGame;

// A screen's listeners on the model end when the screen does.
TEST_F(SignalsOfTheModel, AListenerGoneWithItsOwnerIsNotCalled) {
    struct Screenlike {
        int taps = 0;
        ScopedConnection hit;
    };
    auto screen = std::make_unique<Screenlike>();
    screen->hit = g.hit.connect([s = screen.get()](double, bool) { ++s->taps; });
    g.tap(true);
    EXPECT_EQ(screen->taps, 1);
    const size_t with = g.hit.size();
    screen.reset();
    EXPECT_EQ(g.hit.size(), with - 1);
    g.tap(true);  // would touch a freed screen if it were still listening
}

}  // namespace
