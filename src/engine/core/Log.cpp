#include "engine/core/Log.h"

#include <deque>
#include <iostream>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> recent;
    std::map<int, Log::Listener> listeners;
    int nextListener = 1;
    bool echo = true;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        case LogLevel::Info: break;
    }
    return "";
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogEntry entry{level, std::string(text)};
    std::vector<Listener> listeners;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        if (s.echo) std::cerr << Prefix(level) << entry.text << '\n';
        s.recent.push_back(entry);
        if (s.recent.size() > Capacity) s.recent.pop_front();
        for (auto& [id, listener] : s.listeners) listeners.push_back(listener);
    }
    // Outside the lock, so a listener may log.
    for (auto& listener : listeners) listener(entry);
}

std::vector<LogEntry> Log::Recent() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.recent.begin(), s.recent.end()};
}

void Log::ClearRecent() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.recent.clear();
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextListener++;
    s.listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners.erase(id);
}

LogCapture::LogCapture() {
    _id = Log::AddListener([this](const LogEntry& e) { _entries.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveListener(_id); }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& e : _entries) n += e.text == text ? 1 : 0;
    return n;
}

int LogCapture::CountContaining(std::string_view part) const {
    int n = 0;
    for (auto& e : _entries) n += e.text.find(part) != std::string::npos ? 1 : 0;
    return n;
}

}  // namespace engine
