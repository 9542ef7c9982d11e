#include "level/LevelFile.h"

#include <fstream>
#include <initializer_list>
#include <utility>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "level/DecorArt.h"

namespace pw {

using nlohmann::json;

namespace {

// A problem in the file: the field's path and what was wrong with it.
struct Fault : std::runtime_error {
    Fault(const std::string& field, const std::string& what) : std::runtime_error(field + ": " + what) {}
};

const json* Optional(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::string Text(const json& object, const char* key, const std::string& field, std::string fallback = "") {
    const json* v = Optional(object, key);
    if (!v) return fallback;
    if (!v->is_string()) throw Fault(field + key, "expected a text");
    return v->get<std::string>();
}

bool Flag(const json& object, const char* key, const std::string& field, bool fallback = false) {
    const json* v = Optional(object, key);
    if (!v) return fallback;
    if (!v->is_boolean()) throw Fault(field + key, "expected true or false");
    return v->get<bool>();
}

float Number(const json& object, const char* key, const std::string& field, float fallback, bool required = false) {
    const json* v = Optional(object, key);
    if (!v) {
        if (required) throw Fault(field + key, "missing");
        return fallback;
    }
    if (!v->is_number()) throw Fault(field + key, "expected a number");
    return v->get<float>();
}

int Whole(const json& object, const char* key, const std::string& field, int fallback, bool required = false) {
    const json* v = Optional(object, key);
    if (!v) {
        if (required) throw Fault(field + key, "missing");
        return fallback;
    }
    if (!v->is_number_integer()) throw Fault(field + key, "expected a whole number");
    return v->get<int>();
}

engine::Vector2 Point(const json& v, const std::string& field) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw Fault(field, "expected [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

FishManager::FishEnum FishNamed(const std::string& name, const std::string& field) {
    using F = FishManager::FishEnum;
    for (F kind : {F::Random, F::Shark, F::Crocodile, F::Godzilla, F::Piranha, F::Eel, F::Octopus}) {
        if (name == ToString(kind) || (kind == F::Random && name == "Random")) return kind;
    }
    throw Fault(field, "unknown creature '" + name + "'");
}

SolutionMove Move(const json& m, const std::string& field) {
    if (!m.is_object()) throw Fault(field, "expected an object");
    SolutionMove move;
    const json* piece = Optional(m, "piece");
    if (!piece || !piece->is_string() || piece->get<std::string>().empty())
        throw Fault(field + ".piece", "expected a piece id");
    move.piece = piece->get<std::string>();
    const json* slot = Optional(m, "slot");
    const json* anchor = Optional(m, "anchor");
    if ((slot != nullptr) == (anchor != nullptr)) throw Fault(field, "needs exactly one of slot and anchor");
    if (slot) {
        if (!slot->is_string() || slot->get<std::string>().empty()) throw Fault(field + ".slot", "expected a slot name");
        move.slot = slot->get<std::string>();
    } else {
        if (!anchor->is_array() || anchor->size() != 2 || !(*anchor)[0].is_number_integer() ||
            !(*anchor)[1].is_number_integer() || (*anchor)[0].get<int>() < 0 || (*anchor)[1].get<int>() < 0)
            throw Fault(field + ".anchor", "expected [column, row] of whole numbers >= 0");
        move.x = (*anchor)[0].get<int>();
        move.y = (*anchor)[1].get<int>();
    }
    return move;
}

// Fields a decoration or its tween may have; any other is a misspelling.
void OnlyKnown(const json& object, std::initializer_list<const char*> known, const std::string& field) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        if (!ok) throw Fault(field + it.key(), "unknown field");
    }
}

std::vector<std::string> Texts(const json& object, const char* key, const std::string& field) {
    std::vector<std::string> out;
    const json* v = Optional(object, key);
    if (!v) return out;
    if (!v->is_array()) throw Fault(field + key, "expected a list of texts");
    for (std::size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string() || (*v)[i].get<std::string>().empty())
            throw Fault(field + key + "[" + std::to_string(i) + "]", "expected a text");
        out.push_back((*v)[i].get<std::string>());
    }
    return out;
}

std::string ArtNamed(const std::string& name, const std::string& field) {
    if (DecorArt::Has(name)) return name;
    std::string known;
    for (const std::string& n : DecorArt::Names()) known += (known.empty() ? "" : ", ") + n;
    throw Fault(field, "unknown art '" + name + "' (known: " + known + ")");
}

SceneryTween::Kind TweenKindNamed(const std::string& name, const std::string& field) {
    using K = SceneryTween::Kind;
    const std::pair<const char*, K> kinds[] = {{"Move", K::Move},       {"Rotate", K::Rotate},
                                               {"Jump", K::Jump},       {"Opacity", K::Opacity},
                                               {"FlipX", K::FlipX},     {"Scale", K::Scale}};
    for (const auto& [n, kind] : kinds) {
        if (name == n) {
            // The tween components leave Scale undone, so such an entry would sit still.
            if (kind == K::Scale) throw Fault(field, "Scale does nothing; use Move, Rotate, Jump, Opacity or FlipX");
            return kind;
        }
    }
    throw Fault(field, "unknown tween type '" + name + "' (Move, Rotate, Jump, Opacity or FlipX)");
}

DecorationTween ReadTween(const json& t, const std::string& field, bool isPicture) {
    using K = SceneryTween::Kind;
    if (!t.is_object()) throw Fault(field, "expected an object");
    OnlyKnown(t, {"when", "type", "to", "rotation", "duration", "delay", "easing", "jumpPower", "targetOpacity"},
              field + ".");
    const std::string f = field + ".";
    DecorationTween tween;
    const json* when = Optional(t, "when");
    if (!when || !when->is_string()) throw Fault(f + "when", "expected \"start\" or \"success\"");
    if (*when == "success") {
        tween.onSuccess = true;
    } else if (*when != "start") {
        throw Fault(f + "when", "expected \"start\" or \"success\", not '" + when->get<std::string>() + "'");
    }
    const json* type = Optional(t, "type");
    if (!type || !type->is_string()) throw Fault(f + "type", "expected a tween type");
    tween.type = TweenKindNamed(type->get<std::string>(), f + "type");
    if (tween.type == K::FlipX && !tween.onSuccess) throw Fault(f + "type", "FlipX plays only on \"success\"");

    if (const json* to = Optional(t, "to")) {
        tween.to = Point(*to, f + "to");
        tween.hasTo = true;
    }
    if (const json* r = Optional(t, "rotation")) {
        if (!r->is_number()) throw Fault(f + "rotation", "expected a number");
        tween.rotation = r->get<float>();
        tween.hasRotation = true;
    }
    const bool moves = tween.type == K::Move || tween.type == K::Jump;
    if (moves && !tween.hasTo) throw Fault(f + "to", "missing: a Move or Jump needs its destination");
    if (tween.type == K::Rotate && !tween.hasRotation) throw Fault(f + "rotation", "missing: a Rotate needs its angle");
    if (!moves && tween.hasTo) throw Fault(f + "to", "only a Move or Jump has a destination");
    if (tween.type != K::Rotate && tween.hasRotation) throw Fault(f + "rotation", "only a Rotate has an angle");

    tween.duration = Number(t, "duration", f, 1.0f);
    if (!(tween.duration > 0.0f)) throw Fault(f + "duration", "must be > 0");
    tween.delay = Number(t, "delay", f, 0.0f);
    if (!(tween.delay >= 0.0f)) throw Fault(f + "delay", "must be >= 0");
    const std::string easing = Text(t, "easing", f, "Linear");
    if (!LevelDecoration::EaseNamed(easing, tween.easing)) throw Fault(f + "easing", "unknown easing '" + easing + "'");

    if (tween.type == K::Jump) {
        tween.jumpPower = Number(t, "jumpPower", f, 0.0f, true);
        if (!(tween.jumpPower > 0.0f)) throw Fault(f + "jumpPower", "must be > 0");
    } else if (Optional(t, "jumpPower")) {
        throw Fault(f + "jumpPower", "only a Jump has a height");
    }
    if (tween.type == K::Opacity) {
        if (!isPicture) throw Fault(f + "type", "Opacity fades a picture; a skeleton has none");
        tween.targetOpacity = Number(t, "targetOpacity", f, 0.0f, true);
        if (!(tween.targetOpacity >= 0.0f && tween.targetOpacity <= 1.0f))
            throw Fault(f + "targetOpacity", "expected 0 to 1");
    } else if (Optional(t, "targetOpacity")) {
        throw Fault(f + "targetOpacity", "only an Opacity tween has a target opacity");
    }
    return tween;
}

LevelDecoration ReadDecoration(const json& d, const std::string& field) {
    if (!d.is_object()) throw Fault(field, "expected an object");
    const std::string f = field + ".";
    OnlyKnown(d, {"name", "art", "skeleton", "skin", "position", "scale", "rotation", "order", "flipX", "opacity",
                  "variants", "tweens", "animationStart", "animationResults", "resultDelay", "clearAll",
                  "randomAnimation"},
              f);
    LevelDecoration out;
    const json* art = Optional(d, "art");
    const json* skeleton = Optional(d, "skeleton");
    if ((art != nullptr) == (skeleton != nullptr)) throw Fault(field, "needs exactly one of art and skeleton");
    if (art) {
        if (!art->is_string()) throw Fault(f + "art", "expected an art name");
        out.art = ArtNamed(art->get<std::string>(), f + "art");
        for (const char* key :
             {"skin", "animationStart", "animationResults", "resultDelay", "clearAll", "randomAnimation"}) {
            if (Optional(d, key)) throw Fault(f + key, "only a skeleton has it");
        }
    } else {
        if (!skeleton->is_string() || !LevelDecoration::IsSkeleton(skeleton->get<std::string>()))
            throw Fault(f + "skeleton", "unknown skeleton (stickman, octopus, piranha, eel, shark or crocodile)");
        out.skeleton = skeleton->get<std::string>();
        for (const char* key : {"opacity", "variants"}) {
            if (Optional(d, key)) throw Fault(f + key, "only a picture has it");
        }
    }
    out.name = Text(d, "name", f, art ? out.art : out.skeleton);
    if (out.name.empty()) throw Fault(f + "name", "expected a text");
    const json* position = Optional(d, "position");
    if (!position) throw Fault(f + "position", "missing");
    out.position = Point(*position, f + "position");
    if (const json* s = Optional(d, "scale")) {
        if (s->is_number()) {
            out.scale = {s->get<float>(), s->get<float>()};
        } else {
            out.scale = Point(*s, f + "scale");
        }
        if (!(out.scale.x > 0.0f && out.scale.y > 0.0f)) throw Fault(f + "scale", "must be > 0 (mirror with flipX)");
    }
    out.rotation = Number(d, "rotation", f, 0.0f);
    out.order = Whole(d, "order", f, 0);
    out.flipX = Flag(d, "flipX", f);
    out.opacity = Number(d, "opacity", f, 1.0f);
    if (!(out.opacity >= 0.0f && out.opacity <= 1.0f)) throw Fault(f + "opacity", "expected 0 to 1");
    out.variants = Texts(d, "variants", f);
    for (std::size_t i = 0; i < out.variants.size(); ++i)
        ArtNamed(out.variants[i], f + "variants[" + std::to_string(i) + "]");
    out.skin = Text(d, "skin", f);
    out.animationStart = Text(d, "animationStart", f);
    out.animationResults = Texts(d, "animationResults", f);
    out.resultDelay = Number(d, "resultDelay", f, 0.0f);
    if (!(out.resultDelay >= 0.0f)) throw Fault(f + "resultDelay", "must be >= 0");
    out.clearAll = Flag(d, "clearAll", f);
    out.randomAnimation = Flag(d, "randomAnimation", f);
    if (const json* tweens = Optional(d, "tweens")) {
        if (!tweens->is_array()) throw Fault(f + "tweens", "expected a list");
        for (std::size_t i = 0; i < tweens->size(); ++i)
            out.tweens.push_back(ReadTween((*tweens)[i], f + "tweens[" + std::to_string(i) + "]", art != nullptr));
    }
    return out;
}

void Read(const json& d, LevelFile& out) {
    if (!d.is_object()) throw Fault("(top)", "expected an object");
    const json* name = Optional(d, "name");
    if (!name || !name->is_string()) throw Fault("name", "expected a text");
    out.name = name->get<std::string>();
    if (!LevelFile::IsLevelName(out.name)) throw Fault("name", "expected Level<number>, Level<number>_<variant> or LevelComingSoon, not '" + out.name + "'");
    out.level = Whole(d, "level", "", 0, true);
    if (out.level < 1) throw Fault("level", "expected a whole number >= 1");
    out.theme = Text(d, "theme", "");
    out.animationPrefix = Text(d, "animationPrefix", "");
    out.storyScene = Text(d, "storyScene", "");
    out.hasNewPuzzleItem = Flag(d, "hasNewPuzzleItem", "");
    out.newPuzzleType = Whole(d, "newPuzzleType", "", 0);
    if (out.newPuzzleType < 0 || out.newPuzzleType > 2) throw Fault("newPuzzleType", "expected 0, 1 or 2");
    out.isGetReward = Flag(d, "isGetReward", "");

    if (const json* man = Optional(d, "stickman")) {
        if (!man->is_object()) throw Fault("stickman", "expected an object");
        out.noAutomaticSetStart = Flag(*man, "noAutomaticSetStart", "stickman.");
    }
    if (const json* water = Optional(d, "water")) {
        if (!water->is_object()) throw Fault("water", "expected an object");
        if (const json* p = Optional(*water, "position")) out.waterPosition = Point(*p, "water.position");
        out.waterWidth = Number(*water, "width", "water.", out.waterWidth);
        out.waterDepth = Number(*water, "depth", "water.", out.waterDepth);
        if (out.waterWidth <= 0.0f || out.waterDepth <= 0.0f) throw Fault("water", "width and depth must be > 0");
        out.fishType = FishNamed(Text(*water, "fishType", "water.", "Random"), "water.fishType");
    }
    if (const json* banks = Optional(d, "banks")) {
        if (!banks->is_array()) throw Fault("banks", "expected a list");
        for (std::size_t i = 0; i < banks->size(); ++i) {
            std::string field = "banks[" + std::to_string(i) + "].";
            const json& b = (*banks)[i];
            if (!b.is_object()) throw Fault(field, "expected an object");
            LevelBank bank;
            bank.name = Text(b, "name", field, "Bank");
            bank.left = Number(b, "left", field, 0.0f, true);
            bank.right = Number(b, "right", field, 0.0f, true);
            bank.top = Number(b, "top", field, 0.0f, true);
            if (bank.right <= bank.left) throw Fault(field + "right", "must be greater than left");
            out.banks.push_back(bank);
        }
    }
    const json* boards = Optional(d, "boards");
    if (!boards || !boards->is_array() || boards->empty()) throw Fault("boards", "expected a list of at least one board");
    for (std::size_t i = 0; i < boards->size(); ++i) {
        if (!(*boards)[i].is_object()) throw Fault("boards[" + std::to_string(i) + "]", "expected an object");
    }
    out.boards = *boards;
    const json* solutions = Optional(d, "solutions");
    if (!solutions || !solutions->is_array()) throw Fault("solutions", "expected one list of placements per board");
    if (solutions->size() != boards->size())
        throw Fault("solutions", "expected " + std::to_string(boards->size()) + " lists (one per board), found " +
                                     std::to_string(solutions->size()));
    for (std::size_t i = 0; i < solutions->size(); ++i) {
        std::string field = "solutions[" + std::to_string(i) + "]";
        const json& list = (*solutions)[i];
        if (!list.is_array()) throw Fault(field, "expected a list of placements");
        std::vector<SolutionMove> moves;
        for (std::size_t k = 0; k < list.size(); ++k) moves.push_back(Move(list[k], field + "[" + std::to_string(k) + "]"));
        out.solutions.push_back(std::move(moves));
    }
    out.wrongBuilds.assign(out.solutions.size(), {});
    if (const json* wrong = Optional(d, "wrongBuilds")) {
        if (!wrong->is_array() || wrong->size() != boards->size())
            throw Fault("wrongBuilds", "expected " + std::to_string(boards->size()) + " lists (one per board)");
        for (std::size_t i = 0; i < wrong->size(); ++i) {
            const std::string field = "wrongBuilds[" + std::to_string(i) + "]";
            const json& list = (*wrong)[i];
            if (!list.is_array()) throw Fault(field, "expected a list of builds");
            for (std::size_t k = 0; k < list.size(); ++k) {
                const std::string f = field + "[" + std::to_string(k) + "]";
                const json& build = list[k];
                if (!build.is_object()) throw Fault(f, "expected an object");
                OnlyKnown(build, {"name", "moves"}, f + ".");
                WrongBuild w;
                w.name = Text(build, "name", f + ".");
                if (w.name.empty()) throw Fault(f + ".name", "expected a text naming what is wrong");
                for (const WrongBuild& other : out.wrongBuilds[i]) {
                    if (other.name == w.name) throw Fault(f + ".name", "'" + w.name + "' is named twice on this board");
                }
                const json* moves = Optional(build, "moves");
                // The empty build is checked on every board anyway.
                if (!moves || !moves->is_array() || moves->empty())
                    throw Fault(f + ".moves", "expected a list of at least one placement");
                for (std::size_t m = 0; m < moves->size(); ++m)
                    w.moves.push_back(Move((*moves)[m], f + ".moves[" + std::to_string(m) + "]"));
                out.wrongBuilds[i].push_back(std::move(w));
            }
        }
    }
    if (const json* c = Optional(d, "cinematics")) {
        if (!c->is_object()) throw Fault("cinematics", "expected an object");
        out.cinematics = *c;
    }
    if (const json* list = Optional(d, "decorations")) {
        if (!list->is_array()) throw Fault("decorations", "expected a list");
        for (std::size_t i = 0; i < list->size(); ++i)
            out.decorations.push_back(ReadDecoration((*list)[i], "decorations[" + std::to_string(i) + "]"));
    }
}

}  // namespace

bool LevelFile::IsLevelName(const std::string& name) {
    if (name == COMING_SOON) return true;
    const std::string prefix = "Level";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name[prefix.size()] == '0') return false;
    std::size_t i = prefix.size();
    while (i < name.size() && name[i] >= '0' && name[i] <= '9') ++i;
    const std::size_t digits = i - prefix.size();
    if (digits == 0 || digits > 6) return false;
    if (i == name.size()) return true;
    // A variant: "_" and a short suffix of small letters and digits ("Level12_b").
    if (name[i] != '_') return false;
    const std::size_t suffix = name.size() - i - 1;
    if (suffix == 0 || suffix > 8) return false;
    for (++i; i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool LevelFile::IsPlaceholder(const std::string& name) { return name == COMING_SOON; }

bool LevelFile::Parse(const json& description, const std::string& source, LevelFile& out, std::string* error) {
    LevelFile read;
    try {
        Read(description, read);
    } catch (const std::exception& e) {
        std::string line = source + ": " + e.what();
        engine::Log::Error(line);
        if (error) *error = line;
        return false;
    }
    out = std::move(read);
    return true;
}

bool LevelFile::Load(const std::string& path, LevelFile& out) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error(path + ": cannot be opened");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    json description = json::parse(text.str(), nullptr, false);
    if (description.is_discarded()) {
        engine::Log::Error(path + ": (file): not valid JSON");
        return false;
    }
    return Parse(description, path, out);
}

}  // namespace pw
