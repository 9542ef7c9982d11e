/*
 * Puts the lobby together in code: camera, skeleton figure and room first, then one canvas with
 * the caption, the stage marks, the gem box, the buttons and the level selection. The helpers at
 * the top make single marks, whole stage markers and captioned buttons. Build calls them and keeps
 * the pointers it gets back. The controller comes last because its fields are filled from those
 * pointers, so a part it refers to has to be created before that block. CurrentLevelBoards decides
 * how many stage markers the row gets.
 */
#include "meta/LobbyLayout.h"

#include <map>
#include <string>

#include "common/art/Palette.h"
#include "data/ConfigGame.h"
#include "data/DataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "level/LevelFile.h"
#include "level/LevelScene.h"
#include "meta/DecorImage.h"
#include "meta/LevelSelect.h"
#include "meta/LevelSelectLayout.h"
#include "meta/LevelProgess.h"
#include "meta/RoomLayout.h"
#include "meta/PopupKit.h"
#include "meta/UILevelStage.h"
#include "meta/UILobbyController.h"
#include "world/character/Stickman.h"

namespace pw {

using engine::Image;
using engine::UIFactory;
using engine::Vector2;

namespace {

// A square image centred on its parent. It takes no raycasts, so a mark never swallows a touch
// meant for something beneath it.
Image* Mark(engine::Transform* parent, const char* name, const char* shape, float size, engine::Color color) {
    engine::RectTransform* rt = UIFactory::CreateElement(name, parent, {0.5f, 0.5f}, {}, {size, size});
    Image* art = UIFactory::AddImage(rt->gameObject(), shape, color, Image::Type::Simple);
    art->raycastTarget = false;
    return art;
}

// Stacks the state marks on one centre in shrinking sizes: 90 for the icon, then 72, 54 and 36.
// Later siblings are drawn over earlier ones, so the creation order keeps the smaller marks
// visible on the larger. None is switched off here; the marker's fields give UILevelStage access
// to each.
UILevelStage* Stage(engine::Transform* parent, Vector2 position) {
    using L = LobbyLayout;
    engine::RectTransform* rt = UIFactory::CreateElement("UILevelStage", parent, {0.5f, 0.5f}, position,
                                                         {L::STAGE_SIZE, L::STAGE_SIZE});
    auto* stage = rt->gameObject().AddComponent<UILevelStage>();
    stage->icon = Mark(&rt->transform(), "Icon", "Shapes/Circle", L::STAGE_SIZE, Palette::UI_PANEL);
    stage->clearedStage = Mark(&rt->transform(), "Cleared", "Shapes/Star", L::STAGE_SIZE * 0.8f, Palette::GOLD);
    stage->currentStage = Mark(&rt->transform(), "Current", "Shapes/Circle", L::STAGE_SIZE * 0.6f, Palette::UI_ORANGE);
    stage->unclearedStage = Mark(&rt->transform(), "Uncleared", "Shapes/Circle", L::STAGE_SIZE * 0.4f, Palette::UI_GREY);
    Image* boss = Mark(&rt->transform(), "Boss", "Shapes/Star", L::BOSS_SIZE, Palette::ALARM);
    // Offset by 0.4 * 90 = 36 units right and up. The badge is 48 wide, so it spans 12 to 60 and
    // sticks out 15 units past the icon's edge at 45.
    boss->rectTransform().SetAnchoredPosition({L::STAGE_SIZE * 0.4f, L::STAGE_SIZE * 0.4f});
    // Kept as a game object, unlike the other marks, which are kept as images.
    stage->bossIcon = &boss->gameObject();
    return stage;
}

// The label is a child with the button's own size and no offset, so its text centres on the button
// and moves or hides with it.
engine::Button* LabelledButton(engine::Transform* parent, const char* name, const char* label, Vector2 position,
                               Vector2 size, int textSize, engine::Color color) {
    engine::Button* button = PopupKit::CreateButton(parent, name, position, size, color);
    engine::Text* text = PopupKit::CreateLabel(&button->transform(), "Label", label, {0.0f, 0.0f}, size, textSize,
                                               Palette::UI_TEXT_LIGHT, true);
    text->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.25f);
    return button;
}

}  // namespace

// Uses the player's position as a zero-based index into the level order and counts the boards of
// the file found there. A position outside the list, a file that cannot be had and a file with no
// boards all give 3, so the result is at least 1 and the stage row is never empty.
int LobbyLayout::CurrentLevelBoards() {
    const auto& order = ConfigGame::LevelOrderList;
    const int current = DataManager::Instance().UserData().CurrentLevel();
    // Tested while still signed: a position of -1 cast to size_t would become a huge index. With
    // 20 levels in the list, position 19 is the last one looked up and 20 gives 3.
    if (current < 0 || current >= static_cast<int>(order.size())) return 3;
    const LevelFile* file = LevelScene::File(order[static_cast<std::size_t>(current)]);
    return file && !file->boards.empty() ? static_cast<int>(file->boards.size()) : 3;
}

UILobbyController* LobbyLayout::Build() {
    // Lives until the function returns, so the objects created and the fields assigned below all
    // fall inside the scope.
    engine::Runtime::BuildScope scope;
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // This is half the height, so the view shows 5.2 metres from top to bottom.
    camera->orthographicSize = CAMERA_SIZE;
    camera->backgroundColor = Palette::SKY;
    // Ten units in front of the plane z = 0, where the figure stands.
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});

    engine::GameObject* figure = engine::GameObject::Create("Character");
    // The view's lower edge is at y = -2.6, so feet at -0.85 stand 1.75 metres above it.
    figure->transform().SetPosition({STICKMAN_FEET.x, STICKMAN_FEET.y, 0.0f});
    figure->transform().SetLocalScale({STICKMAN_SCALE, STICKMAN_SCALE, 1.0f});
    auto* skeleton = figure->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonPath = Stickman::SkeletonPath();
    skeleton->initialAnimation = UILobbyController::IDLE;
    // The lobby idles on while a popup pauses the game.
    skeleton->unscaledTime = true;
    figure->AddComponent<engine::SkeletonRenderer>();

    // The stickman's room, drawn behind it.
    std::map<DecorCategory, engine::Ref<DecorImage>> room = RoomLayout::Build();
    engine::Canvas* canvas = UIFactory::CreateCanvas("Lobby Canvas");
    engine::Transform* root = &canvas->transform();
    engine::RectTransform* caption = UIFactory::CreateElement("LevelProgess", root, {0.5f, 0.5f}, CAPTION_POSITION,
                                                              CAPTION_SIZE);
    // Created empty; LevelProgess receives this text through levelText.
    engine::Text* captionText = UIFactory::AddText(caption->gameObject(), "", CAPTION_TEXT_SIZE, Palette::UI_TEXT_LIGHT,
                                                   engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
    captionText->shadowColor = engine::Color(0.0f, 0.0f, 0.0f, 0.3f);
    auto* progress = caption->gameObject().AddComponent<LevelProgess>();
    progress->levelText = captionText;

    std::vector<engine::Ref<UILevelStage>> stages;
    const int boards = CurrentLevelBoards();
    for (int i = 0; i < boards; ++i) {
        // Centres the row on the caption for odd and even counts alike. Three boards give -130, 0
        // and 130; four give -195, -65, 65 and 195; a single board sits at 0.
        const float x = (static_cast<float>(i) - static_cast<float>(boards - 1) * 0.5f) * STAGE_SPACING;
        // STAGES_Y is measured from the screen's centre, but the marker's parent is the caption,
        // so the caption's own height is taken off: 480 - 620 = -140. Markers are added from left
        // to right, which makes the index in the list the board's index.
        stages.emplace_back(Stage(&caption->transform(), {x, STAGES_Y - CAPTION_POSITION.y}));
    }

    PopupKit::GemBoxParts box = PopupKit::CreateGemBox(root);
    engine::Button* play = LabelledButton(root, "BtnPlay", PLAY, PLAY_POSITION, PLAY_SIZE, PLAY_TEXT_SIZE,
                                          Palette::UI_GREEN);
    // At 390 from the centre and 200 wide, a side button starts at 290, which leaves 30 units to
    // Play's edge at 260. Widening either one eats into that gap.
    engine::Button* skins = LabelledButton(root, "BtnSkins", SKINS, {-SIDE_X, PLAY_POSITION.y}, SIDE_SIZE,
                                           SIDE_TEXT_SIZE, Palette::UI_BLUE);
    engine::Button* decor = LabelledButton(root, "BtnDecor", DECOR, {SIDE_X, PLAY_POSITION.y}, SIDE_SIZE,
                                           SIDE_TEXT_SIZE, Palette::UI_ORANGE);

    LevelSelect* select = LevelSelectLayout::Build(root);

    // The controller gets an object of its own outside the canvas, so deactivating lobbyObject
    // does not deactivate the controller too.
    auto* lobby = engine::GameObject::Create("UILobbyController")->AddComponent<UILobbyController>();
    lobby->levelSelect = select;
    lobby->character = skeleton;
    lobby->levelProgress = progress;
    lobby->gemBox = &box.box->gameObject();
    lobby->gemValue = box.value;
    lobby->startButton = play;
    lobby->skinCollectionButton = skins;
    lobby->decorButton = decor;
    // Moved, as the room is below, so the local containers must not be read after this.
    lobby->stages = std::move(stages);
    lobby->lobbyObject = &canvas->gameObject();
    lobby->room = std::move(room);
    return lobby;
}

}  // namespace pw
