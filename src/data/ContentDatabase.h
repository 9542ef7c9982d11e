#pragma once
// Everything under assets/, read and checked at start-up into typed definitions
// the scenes then build from. Each kind of content is a catalogue; the database
// loads the kinds in the order they were added, so a later kind can check its
// references against an earlier one (levels against the pieces and themes).
//
// A content problem never stops the game: it is logged as an error with its file
// and field, and only what it breaks is left out (a level with a bad board is not
// played; the other levels are).
//
//   ContentDatabase& content = ContentDatabase::Instance();
//   content.Add<PieceCatalogue>();
//   content.Add<LevelCatalogue>();
//   ContentReport report = content.Load("assets");
//   std::shared_ptr<const LevelCatalogue> levels = content.Find<LevelCatalogue>();
//
// A new kind of content is a class deriving from ContentCatalogue with a default
// constructor, added where the game lists its catalogues (GameContent).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "data/ContentCatalogue.h"
#include "data/ContentReport.h"

namespace pw {

class ContentDatabase {
public:
    // The process's database, the one the game's scenes read.
    static ContentDatabase& Instance();

    // Adds a kind of content: every Load from now on reads a fresh T after the kinds
    // added before it. Adding a kind again keeps its first place.
    template <class T>
    void Add();
    bool Has(std::type_index kind) const;

    // Reads every kind afresh from `assetsDir`, logs each problem as an error and
    // returns them all. Catalogues of an earlier load stay alive for whoever holds them.
    ContentReport Load(const std::string& assetsDir);

    // The catalogue of kind T from the last load; null when T was not added or not
    // loaded yet.
    template <class T>
    std::shared_ptr<const T> Find() const;

    // The problems of the last load.
    const ContentReport& report() const { return _report; }
    const std::string& assetsDir() const { return _assetsDir; }
    // Forgets every kind and catalogue (for tests that start from nothing).
    void Clear();

private:
    struct Kind {
        std::type_index type;
        std::function<std::shared_ptr<ContentCatalogue>()> make;
    };

    std::vector<Kind> _kinds;
    std::map<std::type_index, std::shared_ptr<ContentCatalogue>> _catalogues;
    ContentReport _report;
    std::string _assetsDir;
};

template <class T>
void ContentDatabase::Add() {
    static_assert(std::is_base_of_v<ContentCatalogue, T>, "a kind of content derives from ContentCatalogue");
    if (Has(typeid(T))) return;
    _kinds.push_back({typeid(T), [] { return std::make_shared<T>(); }});
}

template <class T>
std::shared_ptr<const T> ContentDatabase::Find() const {
    auto it = _catalogues.find(typeid(T));
    if (it == _catalogues.end()) return nullptr;
    return std::static_pointer_cast<const T>(it->second);
}

}  // namespace pw
