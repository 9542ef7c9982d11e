#pragma once
// A small map that keeps its entries in insertion order.
//
// The records and the configuration write their maps in the order the entries
// were added (defaults first), and read entries over that order, so a map read
// and written again keeps its order. Lookups are linear: these maps hold a few
// dozen entries at most.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace pw {

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& e : entries) Set(e.first, e.second);
    }

    // The value of `key`, added with a default value at the end when missing.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        _entries.emplace_back(key, V{});
        return _entries.back().second;
    }
    // Replaces the value in place, or adds the key at the end.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }
    // nullptr when the key is absent.
    V* Find(const K& key) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
        return it == _entries.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    bool Erase(const K& key) {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
        if (it == _entries.end()) return false;
        _entries.erase(it);
        return true;
    }
    void Clear() { _entries.clear(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace pw
