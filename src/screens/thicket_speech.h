// thicket_speech.h — speech on the field: one bubble at a time over Ilya, a
// crew hero, the old hauler, Koschei or a freed beauty; idle chatter among
// them; Koschei at the final tree with his mockery and his cries as it
// falls; Ilya's words after a gain of strength and when "Раззудись" fills.
//
// Lines come from the groups of thicket_lines.h through the model's line
// picker, so a group is used up before it repeats, across restarts. Every
// other choice here (who chats, how long until the next) is drawn from the
// field's own generator (view_rng): the model's serves its rules alone.
//
// The speech lives in the field's clock (not during a beauty reveal); its
// bubble is laid out in the view's screen pixels on the 3-pixel grid and
// drawn in the top layer, under the notices and the head-up display, never
// over the top plates or the chronicle plate.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/signal.h"
#include "platform/render.h"
#include "screens/thicket_parts.h"
#include "ui/element.h"

namespace koren {

class ThicketView;

// Who speaks.
struct Speaker {
    enum Kind { ilya, crew, haul, kosh, beauty };
    Kind kind = ilya;
    int index = -1;   // crew: the figure's index; haul: the hauler's
    int row = -1;     // crew: the crew row the figure was showing
    WPt at;           // beauty: where she stands (world point)
    std::string id;   // beauty: her id
    static Speaker hero(int figure, int row) { return {crew, figure, row, {}, {}}; }
    static Speaker hauler(int i) { return {haul, i, -1, {}, {}}; }
    static Speaker koschei() { return {kosh, -1, -1, {}, {}}; }
    static Speaker maid(WPt at, std::string id) { return {beauty, -1, -1, at, std::move(id)}; }
};

// The current speech: its clock starts at minus the delay.
struct Speech {
    std::string text;
    double t = 0;
    Speaker who;
    double dur = 0;
};

// The bubble as it is drawn now, in the view's screen pixels.
struct SpeechBubble {
    ui::Rect r;                       // the body with its rim
    std::string name;
    std::vector<std::string> lines;
    ui::V2 head;                      // where the speaker's head is
    bool tail = false;                // the head lies below: a tail hangs toward it
    float tail_x = 0;                 // the tail's centre
    float alpha = 1;
};

class FieldSpeech {
public:
    static constexpr double SPEECH_T = 3.5;      // a record's duration when none is given
    static constexpr std::pair<double, double> CHAT_EVERY{180.0, 600.0};
    static constexpr std::pair<double, double> KOSH_EVERY{180.0, 600.0};
    static constexpr double KOSH_HURT_WAIT = 180.0;  // quiet after a cry
    static constexpr WPt KOSH_SPOT{-38, 40};     // from the final tree's foot
    static constexpr double KOSH_SHADOW = 14.0;
    static constexpr double NAME_H = 24.0;
    static constexpr double LINE_W = 360.0;      // the text breaks here
    static constexpr int TEXT_SIZE = 20, NAME_SIZE = 16;
    static constexpr double LINE_STEP = 30.0;
    static constexpr double TOP_Y = 204.0;       // never over the top plates
    static constexpr double CHAT_FIRST = 20.0, KOSH_FIRST = 2.0;
    static constexpr plat::Color SPEECH_BG = plat::Color::hex(0xf4e8c8);
    static constexpr plat::Color SPEECH_INK = plat::Color::hex(0x3a2a2a);
    static constexpr plat::Color SPEECH_NAME = plat::Color::hex(0xa0401c);

    FieldSpeech(ThicketView& view, Game& g);
    ~FieldSpeech();
    FieldSpeech(const FieldSpeech&) = delete;
    FieldSpeech& operator=(const FieldSpeech&) = delete;

    // ---- state ----
    std::optional<Speech> speech;
    double chat_wait = CHAT_FIRST;
    double kosh_wait = KOSH_FIRST;
    std::string chat_last;            // the key of the last chatter speaker
    bool kosh_here = false;           // Koschei stands by his tree
    std::array<bool, 4> hurt_said{};  // his cries, by KOSH_HURT's rows
    double clock = 0;                 // his animation

    // Replaces any current speech; it shows after `delay`. dur < 0: read_time(text).
    void say(const std::string& text, double delay = 0, Speaker who = {}, double dur = -1);
    // clamp(3 + 0.08 × characters, 5, 10) seconds; SPEECH_T for an empty text.
    static double read_time(const std::string& text);

    // Every frame of the field outside a reveal: the clock, chatter, Koschei.
    void update(double dt);

    // Where a speaker's head is (world point), or none once he is gone.
    std::optional<WPt> head_of(const Speaker& who) const;
    std::string name_of(const Speaker& who) const;

    // One chatter candidate: its key for the line picker, who says it, the group.
    struct Candidate {
        std::string key;
        Speaker who;
        std::vector<std::string> lines;
    };
    std::vector<Candidate> candidates();
    // Says one chatter line now (what the countdown does at 0).
    void chatter();

    // The final tree: its index while it stands in the current plot, else −1.
    int oak() const;
    // Koschei's spot (world point) while he is here.
    std::optional<WPt> kosh_spot() const;

    // The text broken at LINE_W in the bubble's size (one-letter words keep
    // to the next one).
    static std::vector<std::string> wrap(const std::string& text, double width = LINE_W);
    // The bubble now, when one shows.
    std::optional<SpeechBubble> bubble() const;

    // Koschei in the depth-sorted picture (world points) and the bubble on
    // top (the view's screen pixels).
    void draw_koschei(plat::Renderer& r);
    void draw_bubble(plat::Renderer& r);

private:
    ThicketView& v_;
    Game& g_;
    std::vector<ScopedConnection> conns_;  // to the model's signals; they end with the speech
    bool bubbled_ = false;                    // the pop sound of this speech was played

    void kosh_presence();
    void update_kosh(double dt);
    double oak_share(int j) const;
};

// The bubble of a speech, drawn as the field draws it (also used by the
// map for Koschei's remark): the rim, the body, the tail toward `tail_x`,
// the name and the lines. `face`, when valid, sits at the left.
void draw_speech_bubble(plat::Renderer& r, const SpeechBubble& b, const plat::Texture& face = {});

}  // namespace koren
