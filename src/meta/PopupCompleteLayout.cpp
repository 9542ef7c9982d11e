/*
 * Builds the level-complete popup from PopupKit parts and connects it to PopupComplete. Creation
 * order matters throughout, because later siblings are drawn over earlier ones: confetti, panel,
 * then gem box under the root, and stars, glow, gem and buttons inside the panel. The component is
 * added to the root at the end, when the parts its fields refer to exist. Amounts and the
 * advertisement caption are left empty here for PopupComplete to write.
 */
#include "meta/PopupCompleteLayout.h"

#include "common/ButtonAd.h"
#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/PopupComplete.h"
#include "meta/PopupKit.h"
#include "world/scenery/WinConfettiEffect.h"

namespace pw {

using engine::Image;
using engine::Text;
using engine::UIFactory;

PopupComplete* PopupCompleteLayout::Build(engine::Transform* canvas) {
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupComplete", PANEL_SIZE, PANEL_POSITION);
    engine::GameObject& root = frame.root->gameObject();
    // Confetti rains behind the panel, so it never hides a button.
    auto* confetti = PopupKit::CreateConfetti(&frame.root->transform());
    // The panel was created before the confetti and would lie under it without this move.
    frame.panel->transform().SetAsLastSibling();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_GREEN);

    // Reads three entries from both STAR_POSITIONS and STAR_SIZES, so the two arrays and this
    // count have to change together.
    for (int i = 0; i < 3; ++i) {
        engine::RectTransform* star = UIFactory::CreateElement("Star", panel, {0.5f, 0.5f}, STAR_POSITIONS[i],
                                                               {STAR_SIZES[i], STAR_SIZES[i]});
        Image* art = UIFactory::AddImage(star->gameObject(), "Shapes/Star", Palette::GOLD, Image::Type::Simple);
        art->raycastTarget = false;
    }
    // Created before the gem so that it shines from behind it. The colour is GEM_LIGHT with its
    // alpha lowered to 0.45, which lets the panel show through.
    engine::RectTransform* glow =
        UIFactory::CreateElement("Glow", panel, {0.5f, 0.5f}, GLOW_POSITION, {GLOW_SIZE, GLOW_SIZE});
    Image* glowArt = UIFactory::AddImage(glow->gameObject(), "Shapes/Circle",
                                         engine::Color(Palette::GEM_LIGHT.r, Palette::GEM_LIGHT.g, Palette::GEM_LIGHT.b, 0.45f),
                                         Image::Type::Simple);
    glowArt->raycastTarget = false;
    Image* gems = PopupKit::CreateGem(panel, GEMS_ICON_POSITION, GEMS_ICON_SIZE);
    Text* reward = PopupKit::CreateLabel(panel, "Reward", "", REWARD_POSITION, REWARD_SIZE, REWARD_TEXT_SIZE,
                                         Palette::GEM_DARK, true);

    engine::Button* more = PopupKit::CreateButton(panel, "BtnMoreGem", MORE_POSITION, MORE_SIZE, Palette::UI_GREEN);
    // The gem, the amount and the caption are children of the button, so hiding the button in
    // DisableButton takes them along.
    PopupKit::CreateGem(&more->transform(), MORE_GEM_POSITION, MORE_GEM_SIZE);
    Text* moreAmount = PopupKit::CreateLabel(&more->transform(), "Amount", "", MORE_AMOUNT_POSITION, MORE_AMOUNT_SIZE,
                                             MORE_AMOUNT_TEXT_SIZE, Palette::UI_TEXT_LIGHT, true);
    moreAmount->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    Text* caption = PopupKit::CreateLabel(&more->transform(), "Caption", "", MORE_CAPTION_POSITION, MORE_CAPTION_SIZE,
                                          MORE_CAPTION_TEXT_SIZE, Palette::UI_TEXT_LIGHT, false);

    engine::Button* skip = PopupKit::CreateButton(panel, "BtnSkip", SKIP_POSITION, SKIP_SIZE, Palette::UI_BLUE);
    // Fixed wording, unlike the amounts, so no field of the popup points to this label.
    Text* skipLabel = PopupKit::CreateLabel(&skip->transform(), "Label", SKIP_LABEL, {0.0f, 0.0f}, SKIP_SIZE,
                                            SKIP_TEXT_SIZE, Palette::UI_TEXT_LIGHT, true);
    skipLabel->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);

    // Hangs under the root and not the panel, so the punch-in that scales MainObj leaves the gem
    // box at its size.
    PopupKit::GemBoxParts box = PopupKit::CreateGemBox(&frame.root->transform());
    PopupKit::AddAppearAnimation(root, *frame.layer);

    // Sits on the root, so hiding the popup switches off the confetti and the gem box together
    // with the panel.
    auto* popup = root.AddComponent<PopupComplete>();
    popup->MainObj = &frame.panel->gameObject();
    popup->GemBox = &box.box->gameObject();
    popup->GemValue = box.value;
    popup->winConffettiList.emplace_back(confetti);
    // This and BtnSkip must be set before PopupComplete::Start, which subscribes to them once and
    // passes over a missing button.
    popup->BtnMoreGem = more;
    more->gameObject().AddComponent<ButtonAd>()->isPingPong = true;
    popup->BtnSkip = skip;
    // The gems fly from this icon when the level pays.
    popup->gemsIcon = gems;
    // Shows the level's own amount at first and the advertised one after that reward is paid;
    // moreGemText on the button keeps the advertised amount.
    popup->defaultReceiveGemText = reward;
    popup->moreGemText = moreAmount;
    popup->moreGemCaption = caption;
    return popup;
}

}  // namespace pw
