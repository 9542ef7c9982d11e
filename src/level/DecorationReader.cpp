/*
 * Turns one content object into a LevelDecoration and refuses it if any check fails. It first
 * settles whether the object is a picture or a skeleton, since that decides which fields are
 * allowed, then reads the fields, then the tweens, and last compares skeleton names with the
 * loaded skeleton data. Most failed checks don't stop the reading: they record an error and carry
 * on with a harmless value, so an author sees many problems in one pass. The error count at the
 * end decides whether the decoration is returned.
 */
#include "level/DecorationReader.h"

#include <memory>
#include <string>

#include "data/ContentReader.h"
#include "data/SkeletonCatalogue.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Log.h"
#include "level/DecorArt.h"

namespace pw {

using engine::Str;

namespace {

using K = SceneryTween::Kind;

// Joins the names for an error message, as in "Boat, BoatBlue, Seagull"; the first gets no comma
// before it.
std::string KnownArt() {
    std::string known;
    for (const std::string& n : DecorArt::Names()) known += (known.empty() ? "" : ", ") + n;
    return known;
}

// The caller passes the path, so the same check can point at the art field or at a single entry of
// variants.
void CheckArt(ContentReader& reader, const std::string& path, const std::string& name) {
    if (!DecorArt::Has(name)) reader.Error(path, "unknown art '" + name + "' (known: " + KnownArt() + ")");
}

// Gives no tween for an invalid object, a Scale or an unusable type, because the later checks
// depend on the type. Other errors still return a tween; the error count in Read then refuses the
// whole decoration.
std::optional<DecorationTween> ReadTween(const ContentObject& t, bool isPicture) {
    if (!t.valid()) return std::nullopt;
    t.OnlyFields({"when", "type", "to", "rotation", "duration", "delay", "easing", "jumpPower", "targetOpacity"});
    DecorationTween tween;
    auto when = t.Choice<bool>("when", {{"start", false}, {"success", true}});
    tween.onSuccess = when.value_or(false);
    // The tween components leave Scale undone, so such an entry would sit still.
    if (t.String("type", Need::Optional) == std::optional<std::string>("Scale")) {
        t.Error("type", "Scale does nothing; use Move, Rotate, Jump, Opacity or FlipX");
        return std::nullopt;
    }
    auto type = t.Choice<K>("type", {{"Move", K::Move}, {"Rotate", K::Rotate}, {"Jump", K::Jump},
                                     {"Opacity", K::Opacity}, {"FlipX", K::FlipX}});
    if (!type) return std::nullopt;
    tween.type = *type;
    // The test of when keeps a tween without a usable start from also being told that FlipX needs
    // "success".
    if (tween.type == K::FlipX && when && !tween.onSuccess) t.Error("type", "FlipX plays only on \"success\"");

    auto to = t.Point("to", Need::Optional);
    auto rotation = t.Number("rotation", Need::Optional);
    // Presence is stored beside the value, so a destination of (0, 0) differs from none given.
    tween.hasTo = to.has_value();
    tween.to = to.value_or(engine::Vector2{});
    tween.hasRotation = rotation.has_value();
    tween.rotation = rotation.value_or(0.0f);
    const bool moves = tween.type == K::Move || tween.type == K::Jump;
    // Asks whether the field is there, not whether it could be read, so a malformed destination is
    // not also called missing.
    if (moves && !t.Has("to")) t.Error("to", "missing: a Move or Jump needs its destination");
    if (tween.type == K::Rotate && !t.Has("rotation")) t.Error("rotation", "missing: a Rotate needs its angle");
    if (!moves && t.Has("to")) t.Error("to", "only a Move or Jump has a destination");
    if (tween.type != K::Rotate && t.Has("rotation")) t.Error("rotation", "only a Rotate has an angle");

    tween.duration = t.Number("duration", 1.0f);
    t.Expect("duration", tween.duration > 0.0f, "a number > 0");
    tween.delay = t.Number("delay", 0.0f);
    t.Expect("delay", tween.delay >= 0.0f, "a number >= 0");
    const std::string easing = t.String("easing", std::string("Linear"));
    // EaseNamed fills in tween.easing when it knows the name. It is called only for a field that
    // is present and holds text; otherwise the tween keeps its default easing.
    if (t.Has("easing") && t.String("easing", Need::Optional) && !LevelDecoration::EaseNamed(easing, tween.easing))
        t.Error("easing", "unknown easing '" + easing + "'");

    if (tween.type == K::Jump) {
        // The fallback of 1 passes the range check, so an unreadable number does not cause a
        // second error about its range.
        tween.jumpPower = t.Number("jumpPower").value_or(1.0f);
        // A field that belongs to another type of tween is an error too, so it can't sit in the
        // file without effect.
        t.Expect("jumpPower", tween.jumpPower > 0.0f, "a number > 0");
    } else if (t.Has("jumpPower")) {
        t.Error("jumpPower", "only a Jump has a height");
    }
    if (tween.type == K::Opacity) {
        if (!isPicture) t.Error("type", "Opacity fades a picture; a skeleton has none");
        tween.targetOpacity = t.Number("targetOpacity").value_or(0.0f);
        t.Expect("targetOpacity", tween.targetOpacity >= 0.0f && tween.targetOpacity <= 1.0f, "0 to 1");
    } else if (t.Has("targetOpacity")) {
        t.Error("targetOpacity", "only an Opacity tween has a target opacity");
    }
    return tween;
}

// The names a skeleton decoration plays and wears, against its file.
void CheckSkeletonNames(const ContentObject& d, const LevelDecoration& out, const SkeletonCatalogue& skeletons) {
    auto data = skeletons.Find(out.skeleton);
    if (!data) {
        // A refused file has its own error; one missing altogether is this level's.
        if (!skeletons.Knows(out.skeleton)) d.Error("skeleton", "no skeleton file named " + out.skeleton);
        return;
    }
    // An empty name means none was given, so there is nothing to look up.
    if (!out.skin.empty() && !data->FindSkin(out.skin))
        d.Error("skin", "the skeleton " + out.skeleton + " has no skin '" + out.skin + "'");
    if (!out.animationStart.empty() && !data->FindAnimation(out.animationStart))
        d.Error("animationStart", "the skeleton " + out.skeleton + " has no animation '" + out.animationStart + "'");
    // The error carries the entry's index, so it points into the list and not at the whole field.
    for (std::size_t i = 0; i < out.animationResults.size(); ++i) {
        if (!data->FindAnimation(out.animationResults[i]))
            d.reader().Error(ContentReader::Index(d.PathOf("animationResults"), i),
                             "the skeleton " + out.skeleton + " has no animation '" + out.animationResults[i] + "'");
    }
}

// An entry without a usable name is left out of the result.
std::vector<std::string> Names(const ContentObject& d, const char* key, std::string_view what) {
    std::vector<std::string> out;
    ContentList list = d.List(key, Need::Optional);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto name = list.Name(i, what)) out.push_back(*name);
    }
    return out;
}

}  // namespace

std::optional<LevelDecoration> DecorationReader::Read(const ContentObject& d, const SkeletonCatalogue* skeletons) {
    if (!d.valid()) return std::nullopt;
    ContentReader& reader = d.reader();
    // The reader may already hold errors from elsewhere, so only the growth from here counts: with
    // 3 before and 3 after, this decoration is accepted.
    const std::size_t before = reader.errorCount();
    d.OnlyFields({"name", "art", "skeleton", "skin", "position", "scale", "rotation", "order", "flipX", "opacity",
                  "variants", "tweens", "animationStart", "animationResults", "resultDelay", "clearAll",
                  "randomAnimation"});
    LevelDecoration out;
    const bool isPicture = d.Has("art");
    // Equal when both are given or both are missing. Reading stops here because the kind decides
    // what the other fields may be.
    if (d.Has("art") == d.Has("skeleton")) {
        d.Error("", "needs exactly one of art and skeleton");
        return std::nullopt;
    }
    if (isPicture) {
        out.art = d.Name("art", "an art name").value_or("");
        if (!out.art.empty()) CheckArt(reader, d.PathOf("art"), out.art);
        for (const char* key : {"skin", "animationStart", "animationResults", "resultDelay", "clearAll",
                                "randomAnimation"}) {
            if (d.Has(key)) d.Error(key, "only a skeleton has it");
        }
    } else {
        out.skeleton = d.String("skeleton").value_or("");
        // The second read keeps a missing or non-text skeleton from also being reported as an
        // unknown one.
        if (d.String("skeleton", Need::Optional) && !LevelDecoration::IsSkeleton(out.skeleton))
            d.Error("skeleton", "unknown skeleton (stickman, octopus, piranha, eel, shark or crocodile)");
        for (const char* key : {"opacity", "variants"}) {
            if (d.Has(key)) d.Error(key, "only a picture has it");
        }
    }
    // Without a name of its own a decoration is called after its art or skeleton.
    out.name = d.Name("name", "a text", Need::Optional).value_or(isPicture ? out.art : out.skeleton);
    out.position = d.Point("position").value_or(engine::Vector2{});
    // A single number scales both axes, so 2 becomes (2, 2); anything else is read as a pair. The
    // type is tested first so that a plain number never reaches the pair reader.
    if (const auto* s = d.Find("scale"); s && s->is_number()) {
        float k = d.Number("scale").value_or(1.0f);
        out.scale = {k, k};
    } else {
        out.scale = d.Point("scale", Need::Optional).value_or(out.scale);
    }
    d.Expect("scale", out.scale.x > 0.0f && out.scale.y > 0.0f, "a scale > 0 (mirror with flipX)");
    out.rotation = d.Number("rotation", 0.0f);
    out.order = d.Int("order", 0);
    out.flipX = d.Bool("flipX", false);
    out.opacity = d.Number("opacity", 1.0f);
    d.Expect("opacity", out.opacity >= 0.0f && out.opacity <= 1.0f, "0 to 1");
    ContentList variants = d.List("variants", Need::Optional);
    for (std::size_t i = 0; i < variants.size(); ++i) {
        auto variant = variants.Name(i, "an art name");
        if (!variant) continue;
        CheckArt(reader, variants.PathOf(i), *variant);
        out.variants.push_back(*variant);
    }
    // Read for pictures as well: there the fields are either absent, giving the defaults, or
    // already reported above.
    out.skin = d.String("skin", std::string());
    out.animationStart = d.String("animationStart", std::string());
    out.animationResults = Names(d, "animationResults", "a text");
    out.resultDelay = d.Number("resultDelay", 0.0f);
    d.Expect("resultDelay", out.resultDelay >= 0.0f, "a number >= 0");
    out.clearAll = d.Bool("clearAll", false);
    out.randomAnimation = d.Bool("randomAnimation", false);
    ContentList tweens = d.List("tweens", Need::Optional);
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        if (auto tween = ReadTween(tweens.Object(i), isPicture)) out.tweens.push_back(*tween);
    }
    // Comes after the skin and animations are read, since it checks those values. A skeleton
    // outside the known set was reported above and is not looked up again.
    if (!isPicture && skeletons && LevelDecoration::IsSkeleton(out.skeleton)) CheckSkeletonNames(d, out, *skeletons);
    // The one gate for errors recorded along the way; a bad tween or variant left out of its list
    // still refuses the decoration here.
    if (reader.errorCount() > before) return std::nullopt;
    return out;
}

}  // namespace pw
