// signal.h — typed callback lists for the model's announcements.
//
// A signal calls its listeners synchronously, in the order they connected,
// in the middle of the operation that emits it. The model silences all of
// them at once while it simulates time away (see Game::quiet).
#pragma once
#include <functional>
#include <vector>

namespace koren {

template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    explicit Signal(const bool* mute = nullptr) : mute_(mute) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void set_mute(const bool* mute) { mute_ = mute; }

    // Returns an id that disconnect() takes.
    int connect(Slot s) {
        slots_.push_back({++last_id_, std::move(s)});
        return last_id_;
    }
    void disconnect(int id) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it)
            if (it->id == id) { slots_.erase(it); return; }
    }
    void clear() { slots_.clear(); }
    size_t size() const { return slots_.size(); }

    void emit(Args... args) const {
        if (mute_ && *mute_) return;
        // A listener may connect or disconnect while we call: work on a copy.
        auto copy = slots_;
        for (auto& s : copy) s.fn(args...);
    }

private:
    struct Entry { int id; Slot fn; };
    std::vector<Entry> slots_;
    const bool* mute_ = nullptr;
    int last_id_ = 0;
};

}  // namespace koren
