/*
 * Keeps each added kind as a factory; a load runs the factories in order, building, filling and
 * publishing one catalogue after another and gathering their problems into one report.
 */
#include "data/ContentDatabase.h"

#include "engine/core/Log.h"

namespace pw {

ContentDatabase& ContentDatabase::Instance() {
    static ContentDatabase database;
    return database;
}

bool ContentDatabase::Has(std::type_index kind) const {
    for (const Kind& k : _kinds) {
        if (k.type == kind) return true;
    }
    return false;
}

ContentReport ContentDatabase::Load(const std::string& assetsDir) {
    _assetsDir = assetsDir;
    // Drops only the database's own references; until its turn in the loop comes, Find returns
    // null for a kind.
    _catalogues.clear();
    ContentReport report;
    for (const Kind& kind : _kinds) {
        std::shared_ptr<ContentCatalogue> catalogue = kind.make();
        // A report per kind, so that Log prints this kind's problems without repeating the earlier
        // ones.
        ContentReport own;
        catalogue->Load(assetsDir, *this, own);
        own.Log();
        report.Add(own);
        // Published at once: the kinds after it check their references against it.
        _catalogues[kind.type] = std::move(catalogue);
    }
    if (!report.ok()) {
        engine::Log::Warning(engine::Str("Content: ", report.size(), " problem(s) in ", assetsDir,
                                         "; what they break is left out"));
    }
    _report = report;
    return report;
}

void ContentDatabase::Clear() {
    _kinds.clear();
    _catalogues.clear();
    _report = {};
    _assetsDir.clear();
}

}  // namespace pw
