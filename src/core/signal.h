// signal.h — typed callback lists: the model's announcements and the
// interface's events share this one template.
//
// A signal calls its listeners synchronously, in the order they connected,
// in the middle of the operation that emits it. A listener may connect or
// disconnect listeners (itself too) while it is called: one connected then
// waits for the next emission, one disconnected is not called again, not
// even later in the same emission. The model silences all of its signals at
// once while it simulates time away (see Game::quiet).
//
// connect() hands back a Connection. Keep it in a ScopedConnection and the
// listener goes when its owner goes (a screen's listeners end with the
// screen); drop it and the listener stays for the signal's life. Either
// outlives the signal safely: a connection to a signal that is gone does
// nothing.
//
// A plain header of the standard library, so every layer may use it.
#pragma once
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace koren {

namespace signal_detail {
// What a connection needs of its signal's listeners, whatever their types.
struct Listeners {
    virtual ~Listeners() = default;
    virtual void drop(int id) = 0;
    virtual bool has(int id) const = 0;
};
}  // namespace signal_detail

// One listener of one signal.
class Connection {
public:
    Connection() = default;
    // Removes the listener; nothing when it is already gone or was never set.
    void disconnect() {
        if (auto l = list_.lock()) l->drop(id_);
        list_.reset();
    }
    bool connected() const {
        auto l = list_.lock();
        return l && l->has(id_);
    }

private:
    template <class...>
    friend class Signal;
    Connection(std::weak_ptr<signal_detail::Listeners> list, int id) : list_(std::move(list)), id_(id) {}
    std::weak_ptr<signal_detail::Listeners> list_;
    int id_ = 0;
};

// A connection that disconnects itself when it is destroyed or replaced.
class ScopedConnection {
public:
    ScopedConnection() = default;
    // Not explicit: `member = signal.connect(...)` is how one is kept.
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ~ScopedConnection() { c_.disconnect(); }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, Connection{})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.disconnect();
            c_ = std::exchange(o.c_, Connection{});
        }
        return *this;
    }
    void disconnect() { c_.disconnect(); }
    bool connected() const { return c_.connected(); }

private:
    Connection c_;
};

template <class... Args>
class Signal {
public:
    using Slot = std::function<void(Args...)>;

    explicit Signal(const bool* mute = nullptr) : mute_(mute) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    void set_mute(const bool* mute) { mute_ = mute; }

    Connection connect(Slot s) {
        const int id = ++list_->last;
        list_->slots.push_back({id, std::make_shared<Held>(Held{std::move(s), true})});
        return Connection(list_, id);
    }
    void clear() {
        for (auto& e : list_->slots) e.held->live = false;
        list_->slots.clear();
    }
    size_t size() const { return list_->slots.size(); }

    void emit(Args... args) const {
        if (mute_ && *mute_) return;
        // Listeners may connect or disconnect while we call: walk a copy,
        // and skip any that left since the emission began.
        const auto copy = list_->slots;
        for (const auto& e : copy)
            if (e.held->live) e.held->fn(args...);
    }

private:
    struct Held {
        Slot fn;
        bool live;
    };
    struct Entry {
        int id;
        std::shared_ptr<Held> held;
    };
    struct List : signal_detail::Listeners {
        std::vector<Entry> slots;
        int last = 0;
        void drop(int id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it)
                if (it->id == id) {
                    it->held->live = false;
                    slots.erase(it);
                    return;
                }
        }
        bool has(int id) const override {
            for (const auto& e : slots)
                if (e.id == id) return true;
            return false;
        }
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
    const bool* mute_ = nullptr;
};

}  // namespace koren
