// The stickman's skins: every id of the skin rules is drawn by the skeleton with
// every attachment its slots show, each looks like itself and has its own avatar,
// and an id the skeleton lacks is logged and dressed in the base look.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "data/ConfigGame.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/render/Sprite.h"
#include "support/CaseNames.h"
#include "world/character/StickmanSkins.h"

using namespace character_test;
using pw::StickmanSkins;

namespace {

// "default_skin" and the ids of the compiled skin rules, in their order.
std::vector<std::string> RuleSkins() {
    // The base look is added by hand in front of the configured ids. The list also supplies the
    // parameters of SkinRuleTest, so a new rule gets its tests without a change here.
    std::vector<std::string> ids{StickmanSkins::DEFAULT_SKIN};
    for (const auto& [id, requirement] : pw::ConfigGame::DefaultSkinConfig()) ids.push_back(id);
    return ids;
}

std::shared_ptr<const engine::SkeletonData> StickmanData() {
    return engine::SkeletonJson::Load(pw::Stickman::SkeletonPath());
}

// Every attachment name a slot can be asked to show: its setup one, any an
// animation keys, and the held items for the hand.
std::set<std::string> NamesShownIn(const engine::SkeletonData& data, int slot) {
    std::set<std::string> names;
    const std::string& setup = data.slots()[static_cast<std::size_t>(slot)].attachmentName;
    // An empty setup name means that the slot starts out bare, so there is nothing to look up.
    if (!setup.empty()) names.insert(setup);
    for (const auto& animation : data.animations()) {
        for (const auto& timeline : animation->slots) {
            if (timeline.slot != slot) continue;
            for (const auto& key : timeline.attachment) {
                // A key without a name clears the slot and asks for no attachment.
                if (!key.name.empty()) names.insert(key.name);
            }
        }
    }
    // Held items are put in the hand by code, so neither the setup pose nor the animation keys
    // would reveal them all.
    if (slot == data.FindSlotIndex(pw::Stickman::TOOL_SLOT)) {
        for (const char* item : pw::Stickman::TOOL_ITEMS) names.insert(item);
    }
    return names;
}

// What a figure shows in its setup pose, attachment by attachment.
std::vector<const engine::Attachment*> Shown(const engine::SkeletonAnimation& figure) {
    // One entry per slot in slot order, null for a bare slot. Two looks are therefore compared
    // slot by slot and by the identity of the attachment, not by its shape.
    std::vector<const engine::Attachment*> shown;
    for (const engine::SkeletonSlot& slot : figure.skeleton().slots()) shown.push_back(slot.attachment);
    return shown;
}

// An avatar's layers as text: kind, colour and points, enough to tell two apart.
std::string Describe(const engine::ShapeArt& art) {
    std::ostringstream out;
    for (const engine::ShapeLayer& layer : art.layers) {
        // The separators keep neighbouring numbers apart, so that 1 and 12 do not read the same as
        // 11 and 2.
        out << static_cast<int>(layer.kind) << ' ' << layer.color.r << ',' << layer.color.g << ',' << layer.color.b;
        for (engine::Vector2 p : layer.points) out << ' ' << p.x << ':' << p.y;
        out << ';';
    }
    return out.str();
}

class SkinRuleTest : public CharacterTest, public ::testing::WithParamInterface<std::string> {};

// Checks both directions: each name a slot may show is found on the dressed skeleton, and each
// name the skin lists is one that a slot may show. The second catches a misspelt or left-over
// attachment, which would otherwise just never appear.
TEST_P(SkinRuleTest, TheSkeletonDrawsItWithEveryAttachmentItsSlotsShow) {
    const std::string& id = GetParam();
    pw::Character* c = Stickman();
    engine::SkeletonAnimation& figure = *c->animationHandle->skeletonAnimation;
    const engine::SkeletonData& data = figure.data();
    const engine::Skin* skin = data.FindSkin(id);
    ASSERT_NE(skin, nullptr) << id;
    // Wear() returns the id really worn, so a silent fall back to the base look fails here.
    ASSERT_EQ(StickmanSkins::Wear(figure, id), id);
    EXPECT_EQ(figure.skeleton().skinName(), id);
    for (std::size_t slot = 0; slot < data.slots().size(); ++slot) {
        for (const std::string& name : NamesShownIn(data, static_cast<int>(slot))) {
            EXPECT_NE(figure.skeleton().GetAttachment(static_cast<int>(slot), name), nullptr)
                << data.slots()[slot].name << " / " << name;
        }
    }
    // And nothing the skin lists is left where no slot would ever show it.
    for (const auto& [slot, attachments] : skin->attachments()) {
        const std::set<std::string> shown = NamesShownIn(data, slot);
        for (const auto& [name, attachment] : attachments) {
            EXPECT_TRUE(shown.count(name)) << data.slots()[static_cast<std::size_t>(slot)].name << " / " << name;
        }
    }
}

TEST_P(SkinRuleTest, ItsAvatarIsASpriteThatStaysInsideItsBox) {
    // The avatars are drawn shapes registered under a name, so this must run before Sprite::Load()
    // is asked for that name.
    StickmanSkins::RegisterAvatars();
    const std::string path = StickmanSkins::AvatarPath(GetParam());
    EXPECT_EQ(path, "avatar_" + GetParam());
    auto sprite = engine::Sprite::Load(path);
    ASSERT_NE(sprite, nullptr) << path;
    // Asserted before art() is read, since the checks below are about shape layers.
    ASSERT_TRUE(sprite->isShape());
    const engine::ShapeArt& art = sprite->art();
    EXPECT_EQ(art.size.x, 1.0f);
    EXPECT_EQ(art.size.y, 1.0f);
    ASSERT_GE(art.layers.size(), 3u) << "a head, a face and a shirt at least";
    // Starts above anything the box allows, so the first point already replaces it.
    float bottom = 1.0f;
    for (const engine::ShapeLayer& layer : art.layers) {
        // A line is stroked half its thickness to either side of its points. With a thickness of
        // 0.04, a point at 0.48 already reaches the edge at 0.5. Other kinds are measured by their
        // points alone.
        const float reach = layer.kind == engine::ShapeKind::Line ? layer.thickness * 0.5f : 0.0f;
        for (engine::Vector2 p : layer.points) {
            // The box is 1 x 1 around the origin, so nothing may reach beyond 0.5 on either axis;
            // 1e-4 allows for rounding.
            EXPECT_LE(std::max(std::fabs(p.x), std::fabs(p.y)) + reach, 0.5f + 1e-4f) << path;
            bottom = std::min(bottom, p.y - reach);
        }
    }
    // Staying inside the box is not enough: the lowest layer must also touch its bottom edge, or a
    // gap would show under the shirt.
    EXPECT_NEAR(bottom, -0.5f, 1e-3f) << "the shirt is cut along the bottom edge";
}

INSTANTIATE_TEST_SUITE_P(Rules, SkinRuleTest, ::testing::ValuesIn(RuleSkins()),
                         [](const auto& info) { return case_names::Of("skin", info.param); });

TEST_F(CharacterTest, EverySkinAndItsAvatarLookUnlikeEveryOther) {
    pw::Character* c = Stickman();
    engine::SkeletonAnimation& figure = *c->animationHandle->skeletonAnimation;
    auto data = StickmanData();
    const std::vector<std::string> ids = RuleSkins();
    std::vector<std::vector<const engine::Attachment*>> looks;
    std::vector<std::string> avatars;
    for (const std::string& id : ids) {
        // One figure wears the skins in turn. Shown() returns its own list of pointers, so
        // changing clothes does not alter the looks already collected.
        StickmanSkins::Wear(figure, id);
        looks.push_back(Shown(figure));
        avatars.push_back(Describe(StickmanSkins::AvatarArt(*data, id)));
    }
    for (std::size_t a = 0; a < ids.size(); ++a) {
        // Starting at a + 1 compares each pair once and no skin with itself: four ids would give
        // six pairs.
        for (std::size_t b = a + 1; b < ids.size(); ++b) {
            EXPECT_NE(looks[a], looks[b]) << ids[a] << " and " << ids[b];
            EXPECT_NE(avatars[a], avatars[b]) << ids[a] << " and " << ids[b];
        }
    }
}

TEST_F(CharacterTest, TheStickmansSkinListIsTheRulesOnesAndTheBaseLook) {
    std::vector<std::string> listed(pw::Stickman::SKINS.begin(), pw::Stickman::SKINS.end());
    std::vector<std::string> rules = RuleSkins();
    // Both lists are sorted because only their content has to match, not their order. An id listed
    // twice on one side still fails, as the lengths then differ.
    std::sort(listed.begin(), listed.end());
    std::sort(rules.begin(), rules.end());
    EXPECT_EQ(listed, rules);
}

// name goes into the test's name, id is what the save data holds as the selected skin.
struct FallbackCase {
    const char* name;
    const char* id;
};

class SkinFallbackTest : public CharacterTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(SkinFallbackTest, AnIdTheSkeletonLacksIsLoggedAndTheBaseLookWorn) {
    pw::Character* c = Stickman();
    engine::SkeletonAnimation& figure = *c->animationHandle->skeletonAnimation;
    // The figure is dressed as a cowboy first. Starting from the base look, the test would pass
    // even if the fallback changed nothing.
    ASSERT_EQ(StickmanSkins::Wear(figure, "cowboy"), "cowboy");
    const int hat = figure.data().FindSlotIndex("hat");
    // What the base look has in the hat slot, which may be null; the same pointer has to be back
    // after the fallback.
    const engine::Attachment* noHat = figure.data().defaultSkin().Find(hat, "hat");
    ASSERT_NE(figure.skeleton().FindSlot("hat")->attachment, noHat) << "the cowboy's hat is on";
    // Cleared after the cowboy is dressed, so a warning found below comes from WearSelected().
    engine::Log::ClearRecent();
    pw::DataManager::Instance().SaveGameData().selectedSkin = GetParam().id;
    // The id returned is the one worn, not the one asked for.
    EXPECT_EQ(StickmanSkins::WearSelected(figure), StickmanSkins::DEFAULT_SKIN);
    EXPECT_EQ(figure.skeleton().skinName(), StickmanSkins::DEFAULT_SKIN);
    EXPECT_EQ(figure.skeleton().FindSlot("hat")->attachment, noHat);
    const auto log = engine::Log::Recent();
    // Other entries may stand in the log, so it is searched, but the text must match exactly. For
    // the empty id it reads no skin "".
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const engine::LogEntry& e) {
        return e.level == engine::LogLevel::Warning &&
               e.text == "Stickman: no skin \"" + std::string(GetParam().id) + "\", wearing default_skin";
    }));
}

// Ids have to match exactly: a capital letter, a near name and an empty id all end in the base
// look, with no guess at what was meant.
INSTANTIATE_TEST_SUITE_P(Ids, SkinFallbackTest,
                         ::testing::Values(FallbackCase{"Unknown", "spacesuit"}, FallbackCase{"Empty", ""},
                                           FallbackCase{"OtherCase", "Knight"},
                                           FallbackCase{"NearName", "ninja03"}),
                         case_names::ByField<&FallbackCase::name>{});

}  // namespace
