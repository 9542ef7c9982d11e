/*
 * Builds the object tree of the key-chest popup in code and hands its parts to the popup
 * component. Build() registers the chest and glow templates, makes the prize, an empty grid, the
 * key box and the buttons, then adds PopupOpenChest and fills in its references. BuildChest()
 * works apart from that, on one chest's root at a time. What is visible later is switched by two
 * kinds of animator, one on each chest and one on the button group. Their callbacks hold
 * engine::Ref handles and check them before each use, since an animator state can run long after
 * the build.
 */
#include "meta/PopupOpenChestLayout.h"

#include "common/ButtonAd.h"
#include "common/art/Palette.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "meta/Chest.h"
#include "meta/KeyBox.h"
#include "meta/PopupKit.h"
#include "meta/PopupOpenChest.h"
#include "world/scenery/WinConfettiEffect.h"

namespace pw {

using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::UIFactory;
using engine::Vector2;

namespace {

// Places a sprite by its offset from the parent's centre. The sprite keeps its proportions inside
// `size`, and it ignores touches so that it can lie over a button without taking the press.
Image* Picture(engine::Transform* parent, const char* name, const char* sprite, Vector2 position, Vector2 size,
               engine::Color color = engine::Color::white()) {
    RectTransform* rt = UIFactory::CreateElement(name, parent, {0.5f, 0.5f}, position, size);
    Image* image = UIFactory::AddImage(rt->gameObject(), sprite, color, Image::Type::Simple);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

void RegisterEffect() {
    // Build() comes through here each time, so a path already registered is left as it is.
    if (engine::Templates::Exists(PopupOpenChest::SPECIAL_EFFECT)) return;
    engine::Templates::Register(PopupOpenChest::SPECIAL_EFFECT, [](GameObject& root) {
        auto* rt = root.AddComponent<RectTransform>();
        using L = PopupOpenChestLayout;
        rt->SetSizeDelta({L::SPECIAL_EFFECT_SIZE, L::SPECIAL_EFFECT_SIZE});
        Image* glow = UIFactory::AddImage(root, "Shapes/Star", engine::Color(1.0f, 0.9f, 0.35f, 0.85f), Image::Type::Simple);
        glow->raycastTarget = false;
    });
}

}  // namespace

// Index 0 is column 0, row 0 and gives (-250, 175); index 4 is the grid's centre (0, -75); index 8
// gives (250, -325). The row is subtracted because y points up while the rows count downwards.
Vector2 PopupOpenChestLayout::ChestPosition(int index) {
    const int column = index % 3;
    const int row = index / 3;
    return {GRID_CENTER.x + static_cast<float>(column - 1) * GRID_STEP,
            GRID_CENTER.y - static_cast<float>(row - 1) * GRID_STEP};
}

void PopupOpenChestLayout::BuildChest(GameObject& root) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->SetSizeDelta(CHEST_SIZE);
    // The chest takes the touch on its whole cell.
    Image* hit = UIFactory::AddImage(root, "", engine::Color(0.0f, 0.0f, 0.0f, 0.0f), Image::Type::Simple);
    // Fully transparent but still a touch target. The chest pictures ignore touches and are
    // smaller (200 x 170 in a 220 x 220 cell), so without this image the button would have no full
    // cell to be pressed on.
    hit->raycastTarget = true;
    root.AddComponent<engine::Button>();
    Image* closed = Picture(&root.transform(), "Closed", "Shapes/Chest", {}, CHEST_ART_SIZE);
    Image* opened = Picture(&root.transform(), "Opened", Chest::OPEN_ART, {}, CHEST_ART_SIZE);
    opened->gameObject().SetActive(false);
    Image* skin = Picture(&root.transform(), "SkinIcon", "", CONTENT_POSITION, {CONTENT_ICON, CONTENT_ICON});
    Image* gem = PopupKit::CreateGem(&root.transform(), CONTENT_POSITION, CONTENT_ICON);
    Text* receive = PopupKit::CreateLabel(&root.transform(), "Receive", "", RECEIVE_POSITION, RECEIVE_SIZE,
                                          RECEIVE_TEXT, Palette::UI_TEXT_LIGHT, true);
    receive->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
    // Neither animator state turns these three on: the opened state only scales the two icons.
    // Whatever the chest turns out to hold has to be activated separately.
    skin->gameObject().SetActive(false);
    gem->gameObject().SetActive(false);
    receive->gameObject().SetActive(false);

    auto* chest = root.AddComponent<Chest>();
    chest->skinIcon = skin;
    chest->coinIcon = &gem->gameObject();
    chest->receiveText = receive;

    // Closed: the shut chest. Opened: it flips open and its contents pop out.
    auto* animator = root.AddComponent<engine::Animator>();
    engine::Ref<GameObject> shut(&closed->gameObject());
    engine::Ref<GameObject> open(&opened->gameObject());
    engine::Ref<GameObject> pops[] = {&skin->gameObject(), &gem->gameObject()};
    // Sets both pictures, so entering this state gives a shut chest whatever was shown before.
    animator->AddCallbackState(Chest::STATE_CLOSED, [shut, open] {
        if (GameObject* s = shut.Get()) s->SetActive(true);
        if (GameObject* o = open.Get()) o->SetActive(false);
    });
    animator->AddCallbackState(Chest::STATE_OPENED, [shut, open, pops] {
        if (GameObject* s = shut.Get()) s->SetActive(false);
        if (GameObject* o = open.Get()) o->SetActive(true);
        // Both icons get the pop, whichever of them is active. The scale is first set to 0.2 so
        // that the tween has somewhere to grow from; OutBack takes it a little past 1 before it
        // settles there after 0.3 seconds.
        for (const auto& ref : pops) {
            GameObject* icon = ref.Get();
            if (!icon) continue;
            icon->transform().SetLocalScale({0.2f, 0.2f, 1.0f});
            engine::DOScale(icon->transform(), {1.0f, 1.0f, 1.0f}, CHEST_OPEN_TIME)->SetEase(engine::Ease::OutBack);
        }
    });
    animator->AddTrigger(Chest::OPEN);
    // The only transition, and it runs one way: the trigger opens a closed chest, and no trigger
    // closes it again.
    animator->AddTransition(Chest::STATE_CLOSED, Chest::STATE_OPENED).When(Chest::OPEN);
    chest->animator = animator;
}

PopupOpenChest* PopupOpenChestLayout::Build(engine::Transform* canvas) {
    Chest::RegisterTemplates();
    RegisterEffect();
    PopupKit::Frame frame = PopupKit::CreateFrame(canvas, "PopupOpenChest", PANEL_SIZE, PANEL_POSITION);
    GameObject& root = frame.root->gameObject();
    auto* confetti = PopupKit::CreateConfetti(&frame.root->transform());
    // The confetti was added to the root after the panel and would be drawn over it. Making the
    // panel the last sibling at this point puts the confetti behind it.
    frame.panel->transform().SetAsLastSibling();
    engine::Transform* panel = &frame.panel->transform();
    PopupKit::CreateTitle(*frame.panel, TITLE, Palette::UI_ORANGE);

    // The grand prize over the grid.
    Picture(panel, "PrizeGlow", "Shapes/Circle", PRIZE_POSITION, {PRIZE_GLOW, PRIZE_GLOW},
            engine::Color(Palette::GOLD.r, Palette::GOLD.g, Palette::GOLD.b, 0.4f));
    Image* prizeSkin = Picture(panel, "SpecialSkin", "", PRIZE_POSITION, {PRIZE_SIZE, PRIZE_SIZE});
    // The gem pile sits in the same place as the skin picture, so only one of the two should be
    // shown. Its gems and amount share this parent, which lets the popup switch the whole pile as
    // one object.
    RectTransform* prizeGems = UIFactory::CreateElement("SpecialCoin", panel, {0.5f, 0.5f}, PRIZE_POSITION,
                                                        {PRIZE_SIZE, PRIZE_SIZE});
    // Each gem is 105 units wide, half the prize size. The two lower ones stand 90 apart and so
    // overlap slightly, and the third is added last to lie on top between them.
    for (Vector2 at : {Vector2{-45.0f, -20.0f}, Vector2{45.0f, -20.0f}, Vector2{0.0f, 35.0f}})
        PopupKit::CreateGem(&prizeGems->transform(), at, PRIZE_SIZE * 0.5f);
    Text* prizeAmount = PopupKit::CreateLabel(&prizeGems->transform(), "Amount", "", PRIZE_GEMS_TEXT_POSITION,
                                              PRIZE_GEMS_TEXT_SIZE, PRIZE_GEMS_TEXT, Palette::GEM_DARK, true);
    prizeAmount->raycastTarget = false;
    PopupKit::CreateLabel(panel, "PrizeCaption", PRIZE_CAPTION, PRIZE_CAPTION_POSITION, PRIZE_CAPTION_SIZE,
                          PRIZE_CAPTION_TEXT, Palette::UI_TEXT, true);

    // Stays at the panel's centre because ChestPosition() already includes GRID_CENTER. An offset
    // here as well would shift chests placed with it twice.
    RectTransform* grid = UIFactory::CreateElement("Content", panel, {0.5f, 0.5f}, {}, GRID_SIZE);

    // The key box and the buttons share the bottom of the panel; the group's states show one or the other.
    RectTransform* group = UIFactory::CreateElement("ButtonGroup", panel, {0.5f, 0.5f}, {}, PANEL_SIZE);
    // The group is centred on the panel, so positions inside it still count from the panel's
    // centre. The key box and the more-keys button are both at y -530 and must not be visible
    // together.
    RectTransform* keys = UIFactory::CreateElement("KeyBox", &group->transform(), {0.5f, 0.5f}, KEY_BOX_POSITION,
                                                   KEY_BOX_SIZE);
    UIFactory::AddImage(keys->gameObject(), "Shapes/Capsule", engine::Color(0.0f, 0.0f, 0.0f, 0.25f),
                        Image::Type::Sliced, 100.0f)
        ->raycastTarget = false;
    // Turns touches off for everything under the key box at once, the key pictures included.
    keys->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    std::vector<engine::Ref<GameObject>> keyIcons;
    for (int i = 0; i < 3; ++i) {
        // The keys stand at x -130, 0 and 130, and go into the list from left to right.
        Image* key = Picture(&keys->transform(), "Key", "Shapes/Key", {static_cast<float>(i - 1) * KEY_SPACING, 0.0f},
                             KEY_SIZE);
        keyIcons.emplace_back(&key->gameObject());
    }
    auto* keyBox = keys->gameObject().AddComponent<KeyBox>();
    keyBox->keys = keyIcons;

    engine::Button* more = PopupKit::CreateButton(&group->transform(), "BtnMoreKeys", MORE_KEYS_POSITION,
                                                  MORE_KEYS_SIZE, Palette::UI_GREEN);
    // A reward button like the others: it pulses while idle and waits while its advertisement loads.
    more->gameObject().AddComponent<ButtonAd>()->isPingPong = true;
    // This label and the caption below start empty; the popup gets both and sets their words while
    // it runs.
    Text* moreText = PopupKit::CreateLabel(&more->transform(), "Label", "", {0.0f, 16.0f}, MORE_KEYS_SIZE,
                                           MORE_KEYS_TEXT, Palette::UI_TEXT_LIGHT, true);
    moreText->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    Text* moreCaption = PopupKit::CreateLabel(&more->transform(), "Caption", "", MORE_KEYS_CAPTION_POSITION,
                                              {MORE_KEYS_SIZE.x, 40.0f}, MORE_KEYS_CAPTION_TEXT,
                                              Palette::UI_TEXT_LIGHT, false);
    engine::Button* next = PopupKit::CreateButton(&group->transform(), "BtnContinue", CONTINUE_POSITION, CONTINUE_SIZE,
                                                  Palette::UI_BLUE);
    Text* nextText = PopupKit::CreateLabel(&next->transform(), "Label", CONTINUE_LABEL, {}, CONTINUE_SIZE,
                                           CONTINUE_TEXT, Palette::UI_TEXT_LIGHT, true);
    nextText->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);

    // The button group: keys to use; keys used up (more, or go on); every chest open.
    auto* buttons = group->gameObject().AddComponent<engine::Animator>();
    engine::Ref<engine::Button> moreRef(more), nextRef(next);
    engine::Ref<GameObject> keysRef(&keys->gameObject());
    // Has no callback, so entering it changes nothing. Until another state runs, the group looks
    // as it was built, with both buttons switched off by hand below.
    buttons->AddState("Idle");
    // This state and the next two each set the key box and both buttons, so they can follow one
    // another in any order without leaving something visible from the state before. A new object
    // in the group needs a line in all three.
    buttons->AddCallbackState(PopupOpenChest::POC_SHOW_KEY_BOX, [moreRef, nextRef, keysRef] {
        if (GameObject* k = keysRef.Get()) k->SetActive(true);
        Show(moreRef, false);
        Show(nextRef, false);
    });
    buttons->AddCallbackState(PopupOpenChest::POC_OUT_OF_KEY, [moreRef, nextRef, keysRef] {
        if (GameObject* k = keysRef.Get()) k->SetActive(false);
        Show(moreRef, true);
        Show(nextRef, true);
    });
    buttons->AddCallbackState(PopupOpenChest::POC_DONE, [moreRef, nextRef, keysRef] {
        if (GameObject* k = keysRef.Get()) k->SetActive(false);
        Show(moreRef, false);
        Show(nextRef, true);
    });
    more->gameObject().SetActive(false);
    next->gameObject().SetActive(false);

    PopupKit::GemBoxParts box = PopupKit::CreateGemBox(&frame.root->transform());
    PopupKit::AddAppearAnimation(root, *frame.layer);

    // The references are filled in only after AddComponent() returns, so nothing that runs inside
    // that call can rely on them.
    auto* popup = root.AddComponent<PopupOpenChest>();
    popup->MainObj = &frame.panel->gameObject();
    popup->GemBox = &box.box->gameObject();
    popup->GemValue = box.value;
    popup->winConffettiList.emplace_back(confetti);
    popup->continueButton = next;
    popup->getMoreKeysButton = more;
    popup->moreKeysText = moreText;
    popup->moreKeysCaption = moreCaption;
    popup->content = grid;
    popup->keyBox = keyBox;
    popup->specialSkinImage = prizeSkin;
    popup->specialCoin = &prizeGems->gameObject();
    popup->buttonGroupAnimator = buttons;
    return popup;
}

}  // namespace pw
