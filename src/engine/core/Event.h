#pragma once
// Events as the game uses them.
//
// Event<Args...>: a list of callbacks; Raise calls them in the order they were added
// and does nothing when nobody listens. Listeners may add or remove listeners while
// it is raised; the change applies from the next Raise.
// Slot<Args...>: a single callback; setting a new one replaces the old.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;
    using Handle = std::size_t;

    // Returns a handle for Remove.
    Handle Add(Callback callback) {
        _entries.push_back({++_nextHandle, std::move(callback)});
        return _nextHandle;
    }
    Event& operator+=(Callback callback) {
        Add(std::move(callback));
        return *this;
    }
    // Removes the listener added with this handle; unknown handles are ignored.
    void Remove(Handle handle) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if (it->handle == handle) {
                _entries.erase(it);
                return;
            }
        }
    }
    void Clear() { _entries.clear(); }
    bool HasListeners() const { return !_entries.empty(); }
    std::size_t count() const { return _entries.size(); }

    void Raise(Args... args) const {
        if (_entries.empty()) return;
        auto snapshot = _entries;
        for (auto& e : snapshot) {
            if (e.callback) e.callback(args...);
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

private:
    struct Entry {
        Handle handle;
        Callback callback;
    };
    std::vector<Entry> _entries;
    Handle _nextHandle = 0;
};

template <class... Args>
class Slot {
public:
    using Callback = std::function<void(Args...)>;

    void Set(Callback callback) { _callback = std::move(callback); }
    Slot& operator=(Callback callback) {
        _callback = std::move(callback);
        return *this;
    }
    void Clear() { _callback = nullptr; }
    bool IsSet() const { return static_cast<bool>(_callback); }
    explicit operator bool() const { return IsSet(); }

    // Calls the callback when one is set.
    void Raise(Args... args) const {
        if (_callback) {
            auto copy = _callback;  // the callback may replace itself
            copy(args...);
        }
    }
    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

private:
    Callback _callback;
};

}  // namespace engine
