/*
 * Turns skeleton JSON into SkeletonData, strictly: the first problem throws a ReadError naming the
 * field, and Parse turns that into an empty skeleton plus an error. Load goes through ReadFile,
 * Read and Parse to ParseRoot, and keeps good results in a cache keyed by path. ParseRoot reads
 * bones, events, slots, skins and then animations, so that each name can be checked against what
 * was read before it. Small typed readers below it share one convention: they take the record, its
 * path for messages, and the key to read.
 */
#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

using nlohmann::json;

// Thrown inside the reader only, to stop at the first problem; Read catches it.
struct ReadError {
    // Path to the culprit, such as "bones[2].parent"; empty when the problem concerns the whole
    // file.
    std::string field;
    std::string problem;
};

// Being noreturn lets functions such as ParseCurve end in Fail without returning a value, and lets
// callers use a checked iterator straight after it.
[[noreturn]] void Fail(const std::string& field, const std::string& problem) { throw ReadError{field, problem}; }

// Join("skins", "default") gives "skins.default"; at the root the path is empty and the key stands
// alone, without a leading dot.
std::string Join(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, std::size_t i) { return Str(path, "[", i, "]"); }

void CheckObject(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "must be an object");
}

// Names every field a record may carry, so a misspelt one is caught instead of
// silently falling back to its default.
void CheckFields(const json& j, const std::string& path, std::initializer_list<const char*> allowed) {
    // Has to come first, because it.key() below is only valid when iterating an object.
    CheckObject(j, path);
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
        if (!known) Fail(Join(path, it.key()), "unknown field");
    }
}

// Only an absent key gives the fallback; an explicit null is not a number and fails, unlike in
// Text.
float Number(const json& j, const std::string& path, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) Fail(Join(path, key), "must be a number");
    auto v = it->get<double>();
    if (!std::isfinite(v)) Fail(Join(path, key), "must be finite");
    return static_cast<float>(v);
}

float RequiredNumber(const json& j, const std::string& path, const char* key) {
    if (!j.contains(key)) Fail(Join(path, key), "is missing");
    // The 0 is never returned, as the key is known to be there.
    return Number(j, path, key, 0.0f);
}

float PositiveNumber(const json& j, const std::string& path, const char* key) {
    float v = RequiredNumber(j, path, key);
    if (v <= 0.0f) Fail(Join(path, key), "must be greater than 0");
    return v;
}

int Integer(const json& j, const std::string& path, const char* key, int fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    // Goes by how the number is written: 3 is accepted, while 3.0 is stored as floating point and
    // refused.
    if (!it->is_number_integer()) Fail(Join(path, key), "must be a whole number");
    return it->get<int>();
}

std::string Text(const json& j, const std::string& path, const char* key, const std::string& fallback) {
    auto it = j.find(key);
    // Null counts as absent here, so an attachment key with "name": null reads as "", the same as
    // leaving the name out.
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_string()) Fail(Join(path, key), "must be a text");
    return it->get<std::string>();
}

std::string RequiredName(const json& j, const std::string& path, const char* key) {
    std::string s = Text(j, path, key, "");
    // Text yields "" for a missing, null or empty value alike, so contains is asked again to
    // choose the message.
    if (s.empty()) Fail(Join(path, key), j.contains(key) ? "must not be empty" : "is missing");
    return s;
}

// Returns -1 for anything that is not a hex digit, which ParseColor tests before using the value.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] from 0 to 1.
Color ParseColor(const json& j, const std::string& path) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The lengths count the '#': 7 is three pairs of digits, 9 adds a pair for alpha.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {1, 1, 1, 1};
            bool ok = true;
            // i steps over pairs, with the digits at i + 1 and i + 2. For "#FF8000" it takes 0, 2
            // and 4: "FF" gives 255 / 255 = 1, "80" gives 128 / 255, about 0.502, and "00" gives
            // 0. Alpha keeps its starting 1.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0) ok = false;
                else c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            // A bad digit falls through to the same message as a wrong length.
            if (ok) return {c[0], c[1], c[2], c[3]};
        }
        Fail(path, "must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) Fail(Index(path, i), "must be a number from 0 to 1");
            auto v = j[i].get<double>();
            if (!(v >= 0.0 && v <= 1.0)) Fail(Index(path, i), "must be a number from 0 to 1");
            c[i] = static_cast<float>(v);
        }
        return {c[0], c[1], c[2], c[3]};
    }
    Fail(path, "must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

Color OptionalColor(const json& j, const std::string& path, const char* key, Color fallback) {
    auto it = j.find(key);
    return it == j.end() ? fallback : ParseColor(*it, Join(path, key));
}

Vector2 ParsePoint(const json& j, const std::string& path) {
    // The order matters: the elements are looked at only once the size is known to be 2.
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) Fail(path, "must be [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

CurveType ParseCurve(const json& key, const std::string& path) {
    // An absent or null curve means linear; any other unknown text, including "", fails.
    std::string c = Text(key, path, "curve", "linear");
    if (c == "linear") return CurveType::Linear;
    if (c == "stepped") return CurveType::Stepped;
    if (c == "smooth") return CurveType::Smooth;
    Fail(Join(path, "curve"), "must be \"linear\", \"stepped\" or \"smooth\"");
}

const std::map<std::string, AttachmentKind>& KindsByName() {
    static const std::map<std::string, AttachmentKind> kinds = {
        {"box", AttachmentKind::Box},         {"circle", AttachmentKind::Circle},
        {"ellipse", AttachmentKind::Ellipse}, {"capsule", AttachmentKind::Capsule},
        {"polygon", AttachmentKind::Polygon}, {"polyline", AttachmentKind::Polyline},
        {"line", AttachmentKind::Line},
    };
    return kinds;
}

Attachment ParseAttachment(const std::string& name, const json& j, const std::string& path) {
    // One list serves all the kinds, so a field that belongs to another kind, such as "radius" on
    // a box, passes this check and is then not read.
    CheckFields(j, path,
                {"type", "x", "y", "rotation", "color", "outlineColor", "outlineWidth", "width", "height",
                 "cornerRadius", "radius", "points", "from", "to"});
    Attachment a;
    a.name = name;
    std::string type = RequiredName(j, path, "type");
    // The name comes from the enclosing object's key, whereas the type must be given and match an
    // entry exactly, case included.
    auto kind = KindsByName().find(type);
    if (kind == KindsByName().end()) {
        Fail(Join(path, "type"),
             "must be one of \"box\", \"circle\", \"ellipse\", \"capsule\", \"polygon\", \"polyline\", \"line\"");
    }
    a.kind = kind->second;
    a.offset = {Number(j, path, "x", 0.0f), Number(j, path, "y", 0.0f)};
    a.rotation = Number(j, path, "rotation", 0.0f);
    a.color = OptionalColor(j, path, "color", Color::white());
    a.outlineColor = OptionalColor(j, path, "outlineColor", Color::black());
    a.outlineWidth = Number(j, path, "outlineWidth", 0.0f);
    if (a.outlineWidth < 0.0f) Fail(Join(path, "outlineWidth"), "must not be negative");

    // Appends to a.points after checking the count; polygons ask for 3 points and polylines for 2.
    // Each point is reported by its own index, as in "points[1]".
    auto points = [&](std::size_t minimum) {
        auto it = j.find("points");
        if (it == j.end()) Fail(Join(path, "points"), "is missing");
        if (!it->is_array() || it->size() < minimum) Fail(Join(path, "points"), Str("needs at least ", minimum, " points"));
        for (std::size_t i = 0; i < it->size(); ++i) a.points.push_back(ParsePoint((*it)[i], Index(Join(path, "points"), i)));
    };
    // Only the fields the kind needs are required here; the others keep the defaults of
    // Attachment. Sizes must be above 0, while a corner radius may be 0.
    switch (a.kind) {
        case AttachmentKind::Box:
            a.width = PositiveNumber(j, path, "width");
            a.height = PositiveNumber(j, path, "height");
            a.cornerRadius = Number(j, path, "cornerRadius", 0.0f);
            if (a.cornerRadius < 0.0f) Fail(Join(path, "cornerRadius"), "must not be negative");
            break;
        case AttachmentKind::Circle: a.radius = PositiveNumber(j, path, "radius"); break;
        case AttachmentKind::Ellipse:
        case AttachmentKind::Capsule:
            a.width = PositiveNumber(j, path, "width");
            a.height = PositiveNumber(j, path, "height");
            break;
        case AttachmentKind::Polygon: points(3); break;
        case AttachmentKind::Polyline:
            points(2);
            a.width = PositiveNumber(j, path, "width");
            break;
        case AttachmentKind::Line:
            // Checked before j["from"] below, because indexing a const json with a missing key is
            // undefined rather than an error that could be caught.
            if (!j.contains("from")) Fail(Join(path, "from"), "is missing");
            if (!j.contains("to")) Fail(Join(path, "to"), "is missing");
            a.from = ParsePoint(j["from"], Join(path, "from"));
            a.to = ParsePoint(j["to"], Join(path, "to"));
            a.width = PositiveNumber(j, path, "width");
            break;
    }
    return a;
}

const json& ArrayField(const json& j, const std::string& path, const char* key) {
    // Static so that the returned reference outlives the call; callers can loop over the result
    // without asking whether the section was present.
    static const json empty = json::array();
    auto it = j.find(key);
    if (it == j.end()) return empty;
    if (!it->is_array()) Fail(Join(path, key), "must be an array");
    return *it;
}

const json& ObjectField(const json& j, const std::string& path, const char* key) {
    // Static for the same reason as in ArrayField: the caller holds a reference to it.
    static const json empty = json::object();
    auto it = j.find(key);
    if (it == j.end()) return empty;
    if (!it->is_object()) Fail(Join(path, key), "must be an object");
    return *it;
}

// Reads the keys of one timeline, checking that times run forwards and stay
// inside the animation; `read` fills one key from its record.
template <class Key, class ReadKey>
std::vector<Key> ReadKeys(const json& list, const std::string& path, ReadKey read, float& lastTime) {
    if (!list.is_array()) Fail(path, "must be an array of keys");
    // A timeline that is present therefore has at least one key; leaving the field out is the way
    // to have none.
    if (list.empty()) Fail(path, "needs at least one key");
    std::vector<Key> keys;
    float previous = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string kp = Index(path, i);
        CheckObject(list[i], kp);
        Key k;
        // A missing time means 0, which suits a first key; on a later key it fails if the one
        // before it lies past 0.
        k.time = Number(list[i], kp, "time", 0.0f);
        if (k.time < 0.0f) Fail(Join(kp, "time"), "must not be negative");
        // Equal times pass: 0, 0.5, 0.5 is accepted, while 0.5, 0.4 is refused.
        if (i > 0 && k.time < previous) Fail(Join(kp, "time"), "keys must be in time order");
        previous = k.time;
        // The callback checks the allowed fields itself, since they differ from one timeline to
        // another; "time" must be in each such list.
        read(list[i], kp, k);
        keys.push_back(std::move(k));
    }
    // Shared by all timelines of one animation, so it ends as the latest key time overall. Keys
    // are in order, so previous holds this list's latest.
    lastTime = std::max(lastTime, previous);
    return keys;
}

// Needs data to hold its bones, slots, skins and events already, because every name an animation
// uses is looked up there and an unknown one fails.
Animation ParseAnimation(const SkeletonData& data, const std::string& name, const json& j, const std::string& path) {
    CheckFields(j, path, {"duration", "bones", "slots", "events"});
    Animation anim;
    anim.name = name;
    float lastTime = 0.0f;

    const json& bones = ObjectField(j, path, "bones");
    // nlohmann::json keeps object keys sorted, so timelines come out in name order, not in the
    // order of the file.
    for (auto it = bones.begin(); it != bones.end(); ++it) {
        std::string bp = Join(Join(path, "bones"), it.key());
        int bone = data.FindBoneIndex(it.key());
        if (bone < 0) Fail(bp, "unknown bone");
        CheckFields(*it, bp, {"rotate", "translate", "scale"});
        Animation::BoneTimeline tl;
        tl.bone = bone;
        if (it->contains("rotate")) {
            tl.rotate = ReadKeys<Animation::FloatKey>(
                (*it)["rotate"], Join(bp, "rotate"),
                [](const json& k, const std::string& kp, Animation::FloatKey& key) {
                    CheckFields(k, kp, {"time", "angle", "curve"});
                    key.value = Number(k, kp, "angle", 0.0f);
                    key.curve = ParseCurve(k, kp);
                },
                lastTime);
        }
        // The fallback is the neutral value of the field, 0 for translate and 1 for scale, so a
        // scale key with only "x": 2 becomes (2, 1) and leaves y unscaled.
        auto vectorKeys = [&](const char* field, float fallback) {
            return ReadKeys<Animation::Vector2Key>(
                (*it)[field], Join(bp, field),
                [fallback](const json& k, const std::string& kp, Animation::Vector2Key& key) {
                    CheckFields(k, kp, {"time", "x", "y", "curve"});
                    key.value = {Number(k, kp, "x", fallback), Number(k, kp, "y", fallback)};
                    key.curve = ParseCurve(k, kp);
                },
                lastTime);
        };
        if (it->contains("translate")) tl.translate = vectorKeys("translate", 0.0f);
        if (it->contains("scale")) tl.scale = vectorKeys("scale", 1.0f);
        anim.bones.push_back(std::move(tl));
    }

    const json& slots = ObjectField(j, path, "slots");
    for (auto it = slots.begin(); it != slots.end(); ++it) {
        std::string sp = Join(Join(path, "slots"), it.key());
        int slot = data.FindSlotIndex(it.key());
        if (slot < 0) Fail(sp, "unknown slot");
        CheckFields(*it, sp, {"attachment", "color"});
        Animation::SlotTimeline tl;
        tl.slot = slot;
        if (it->contains("attachment")) {
            tl.attachment = ReadKeys<Animation::AttachmentKey>(
                (*it)["attachment"], Join(sp, "attachment"),
                [&](const json& k, const std::string& kp, Animation::AttachmentKey& key) {
                    CheckFields(k, kp, {"time", "name"});
                    key.name = Text(k, kp, "name", "");
                    // An empty name is allowed without a lookup. Any skin may supply the
                    // attachment, since the skin worn during playback is not known here.
                    if (!key.name.empty() && !data.AnyAttachmentNamed(slot, key.name)) {
                        Fail(Join(kp, "name"), Str("no skin has attachment '", key.name, "' for slot '", it.key(), "'"));
                    }
                },
                lastTime);
        }
        if (it->contains("color")) {
            tl.color = ReadKeys<Animation::ColorKey>(
                (*it)["color"], Join(sp, "color"),
                [](const json& k, const std::string& kp, Animation::ColorKey& key) {
                    CheckFields(k, kp, {"time", "color", "curve"});
                    if (!k.contains("color")) Fail(Join(kp, "color"), "is missing");
                    key.color = ParseColor(k["color"], Join(kp, "color"));
                    key.curve = ParseCurve(k, kp);
                },
                lastTime);
        }
        anim.slots.push_back(std::move(tl));
    }

    if (j.contains("events")) {
        anim.events = ReadKeys<Animation::EventKey>(
            j["events"], Join(path, "events"),
            [&](const json& k, const std::string& kp, Animation::EventKey& key) {
                CheckFields(k, kp, {"time", "name", "int", "float", "string"});
                key.name = RequiredName(k, kp, "name");
                // The definition supplies the values a key leaves out: if the event has int 3, a
                // key without "int" carries 3, and one with "int": 5 carries 5.
                const EventData* ev = data.FindEvent(key.name);
                if (!ev) Fail(Join(kp, "name"), Str("unknown event '", key.name, "'"));
                key.intValue = Integer(k, kp, "int", ev->intValue);
                key.floatValue = Number(k, kp, "float", ev->floatValue);
                key.stringValue = Text(k, kp, "string", ev->stringValue);
            },
            lastTime);
    }

    if (j.contains("duration")) {
        anim.duration = Number(j, path, "duration", 0.0f);
        if (anim.duration < 0.0f) Fail(Join(path, "duration"), "must not be negative");
        // Compared after every timeline has been read, so lastTime is final. With a last key at
        // 1.2, a duration of 1.0 fails, 1.2 passes and 2.0 leaves time after the last key.
        if (lastTime > anim.duration) {
            Fail(Join(path, "duration"), Str("is shorter than its last key (", lastTime, " s)"));
        }
    } else {
        // Without a duration the animation ends at its last key; with no keys either, it lasts 0
        // seconds.
        anim.duration = lastTime;
    }
    return anim;
}

std::shared_ptr<SkeletonData> ParseRoot(const json& root, const std::string& source) {
    auto data = std::make_shared<SkeletonData>();
    data->SetSource(source);
    if (!root.is_object()) Fail("", "must hold one JSON object");
    CheckFields(root, "", {"skeleton", "bones", "slots", "skins", "events", "animations"});

    const json& info = ObjectField(root, "", "skeleton");
    CheckFields(info, "skeleton", {"name", "version"});
    std::string name = Text(info, "skeleton", "name", "");
    if (name.empty()) {
        // Falls back to the file name: "anim/hero.json" gives "hero.json", then "hero". With no
        // slash, npos + 1 wraps to 0 and the whole text is kept; with no dot, rfind gives npos and
        // nothing is cut.
        std::string stem = source.substr(source.find_last_of("/\\") + 1);
        name = stem.substr(0, stem.rfind('.'));
    }
    data->SetName(name);

    // The one section that must be present, although its array may be empty.
    if (!root.contains("bones")) Fail("bones", "is missing");
    const json& bones = ArrayField(root, "", "bones");
    for (std::size_t i = 0; i < bones.size(); ++i) {
        std::string bp = Index("bones", i);
        CheckFields(bones[i], bp, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"});
        BoneData b;
        b.name = RequiredName(bones[i], bp, "name");
        if (data->FindBoneIndex(b.name) >= 0) Fail(Join(bp, "name"), Str("bone '", b.name, "' is defined twice"));
        std::string parent = Text(bones[i], bp, "parent", "");
        if (!parent.empty()) {
            // Only earlier bones have been added at this point, so a bone naming itself or a later
            // one is refused. This is what keeps parent lower than index.
            b.parent = data->FindBoneIndex(parent);
            if (b.parent < 0) Fail(Join(bp, "parent"), Str("unknown bone '", parent, "' (parents come first)"));
        } else if (i > 0) {
            Fail(Join(bp, "parent"), "is missing (only the first bone is the root)");
        }
        b.x = Number(bones[i], bp, "x", 0.0f);
        b.y = Number(bones[i], bp, "y", 0.0f);
        b.rotation = Number(bones[i], bp, "rotation", 0.0f);
        b.scaleX = Number(bones[i], bp, "scaleX", 1.0f);
        b.scaleY = Number(bones[i], bp, "scaleY", 1.0f);
        b.length = Number(bones[i], bp, "length", 0.0f);
        data->AddBone(std::move(b));
    }

    // Read before the animations, whose event keys look up these definitions and their default
    // values.
    const json& events = ObjectField(root, "", "events");
    for (auto it = events.begin(); it != events.end(); ++it) {
        std::string ep = Join("events", it.key());
        CheckFields(*it, ep, {"int", "float", "string"});
        EventData e;
        e.name = it.key();
        e.intValue = Integer(*it, ep, "int", 0);
        e.floatValue = Number(*it, ep, "float", 0.0f);
        e.stringValue = Text(*it, ep, "string", "");
        data->AddEvent(std::move(e));
    }

    const json& slots = ArrayField(root, "", "slots");
    std::vector<std::string> setupAttachments;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        std::string sp = Index("slots", i);
        CheckFields(slots[i], sp, {"name", "bone", "attachment", "color"});
        SlotData s;
        s.name = RequiredName(slots[i], sp, "name");
        if (data->FindSlotIndex(s.name) >= 0) Fail(Join(sp, "name"), Str("slot '", s.name, "' is defined twice"));
        std::string bone = RequiredName(slots[i], sp, "bone");
        s.bone = data->FindBoneIndex(bone);
        if (s.bone < 0) Fail(Join(sp, "bone"), Str("unknown bone '", bone, "'"));
        // Only stored for now; whether it exists is checked after the skins have been read.
        s.attachmentName = Text(slots[i], sp, "attachment", "");
        s.color = OptionalColor(slots[i], sp, "color", Color::white());
        data->AddSlot(std::move(s));
    }

    const json& skins = ObjectField(root, "", "skins");
    for (auto sk = skins.begin(); sk != skins.end(); ++sk) {
        std::string kp = Join("skins", sk.key());
        if (sk.key().empty()) Fail(kp, "a skin needs a name");
        CheckObject(*sk, kp);
        // A "default" entry returns the skin that SkeletonData already holds, so its attachments
        // go to the front skin.
        Skin& skin = data->AddSkin(sk.key());
        for (auto sl = sk->begin(); sl != sk->end(); ++sl) {
            std::string lp = Join(kp, sl.key());
            // Attachments are filed under the slot's index, so the slots have to be read before
            // the skins.
            int slot = data->FindSlotIndex(sl.key());
            if (slot < 0) Fail(lp, "unknown slot");
            CheckObject(*sl, lp);
            for (auto at = sl->begin(); at != sl->end(); ++at) {
                if (at.key().empty()) Fail(lp, "an attachment needs a name");
                skin.Add(slot, ParseAttachment(at.key(), *at, Join(lp, at.key())));
            }
        }
    }

    for (const SlotData& s : data->slots()) {
        // Stricter than for animation keys: a setup attachment found only in a named skin fails,
        // because it must show with the default skin too.
        if (!s.attachmentName.empty() && !data->defaultSkin().Find(s.index, s.attachmentName)) {
            Fail(Join(Index("slots", static_cast<std::size_t>(s.index)), "attachment"),
                 Str("the default skin has no attachment '", s.attachmentName, "' for slot '", s.name, "'"));
        }
    }

    const json& animations = ObjectField(root, "", "animations");
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        if (it.key().empty()) Fail("animations", "an animation needs a name");
        // Comes last, since ParseAnimation checks against everything read above. An error in one
        // animation rejects the whole file.
        data->AddAnimation(ParseAnimation(*data, it.key(), *it, Join("animations", it.key())));
    }
    return data;
}

std::map<std::string, std::shared_ptr<const SkeletonData>>& Cache() {
    // Created on first call, so it is ready even if another static initialiser asks for it.
    static std::map<std::string, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}

// Skeletons no live animation uses any more; read again from their files when asked for.
[[maybe_unused]] const bool gSkeletonUnloader = Resources::AddUnloader([] {
    // A count of 1 means that only the cache still holds the skeleton. The callback returns how
    // many entries were dropped.
    return static_cast<std::size_t>(std::erase_if(Cache(), [](const auto& kv) { return kv.second.use_count() == 1; }));
});

std::shared_ptr<const SkeletonData> Empty(const std::string& source) {
    auto data = std::make_shared<SkeletonData>();
    // With no name set, label() falls back to this source, so messages can still say which file it
    // was.
    data->SetSource(source);
    return data;
}

}  // namespace

// Returns a usable pointer on every path it handles: a fully read skeleton or an empty one. A
// half-built one is discarded when the exception leaves ParseRoot.
std::shared_ptr<const SkeletonData> SkeletonJson::Parse(const std::string& text, const std::string& source,
                                                        SkeletonReadError& error) {
    // Cleared first so that an error object used for several reads does not keep an old problem.
    error = {};
    try {
        json root = json::parse(text);
        return ParseRoot(root, source);
    } catch (const ReadError& e) {
        error = {e.field, e.problem};
    } catch (const json::parse_error& e) {
        error = {"", Str("not valid JSON (at byte ", e.byte, ")")};
    } catch (const std::exception& e) {
        error = {"", Str("cannot be read (", e.what(), ")")};
    }
    return Empty(source);
}

std::shared_ptr<const SkeletonData> SkeletonJson::Read(const std::string& text, const std::string& source,
                                                       std::string* error) {
    SkeletonReadError problem;
    auto data = Parse(text, source, problem);
    if (!problem) return data;
    // Problems with the whole file have no field to name, so that part of the sentence is left
    // out.
    std::string message = problem.field.empty()
                              ? Str("Skeleton file '", source, "': ", problem.problem)
                              : Str("Skeleton file '", source, "': field '", problem.field, "' ", problem.problem);
    Log::Error(message);
    // Written only on failure and never cleared, so a caller that tests it must pass in an empty
    // string.
    if (error) *error = message;
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonJson::ReadFile(const std::string& path, std::string* error) {
    // Binary mode avoids newline translation, so the byte position in a parse error matches the
    // file on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::string message = Str("Skeleton file '", path, "': cannot be opened");
        Log::Error(message);
        if (error) *error = message;
        return Empty(path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Read(text.str(), path, error);
}

std::shared_ptr<const SkeletonData> SkeletonJson::Load(const std::string& path) {
    auto& cache = Cache();
    auto it = cache.find(path);
    // The key is the path exactly as given, so two spellings of the same file are read and held
    // separately.
    if (it != cache.end()) return it->second;
    std::string error;
    auto data = ReadFile(path, &error);
    // Failures are not cached: the caller gets an empty skeleton, and the next Load tries the file
    // again.
    if (error.empty()) cache.emplace(path, data);
    return data;
}

// Skeletons in use live on through their owners' pointers; a later Load of the same path reads a
// new, separate copy.
void SkeletonJson::ClearCache() { Cache().clear(); }

}  // namespace engine
