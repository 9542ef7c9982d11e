/*
 * Builds a picture of the stickman's skins as a grid of tiles, four to a row. The scene builder
 * registers the avatar art, sets up an orthographic camera and one canvas, then calls Tile for
 * each entry of Stickman::SKINS. Tile works out a cell centre and places its parts relative to it:
 * the pictures and the skeleton figure in world space, the id as canvas text. World and canvas
 * positions line up only while CAMERA_SIZE and PIXELS_PER_UNIT agree, so change the two together.
 */
#include "dev/SkinSheet.h"

#include <cstddef>
#include <string>

#include "common/art/Palette.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "world/character/Stickman.h"
#include "world/character/StickmanSkins.h"

namespace pw {

using engine::Vector2;
using engine::Vector3;

namespace {

// The whole sheet's layout, in world units. The camera shows 10.8 x 19.2 of them, one
// per 100 canvas units, so a label sits at 100 x its tile's world position.
constexpr float CAMERA_SIZE = 9.6f;
constexpr float PIXELS_PER_UNIT = 100.0f;
constexpr int COLUMNS = 4;
constexpr Vector2 CELL{2.6f, 3.45f};
// Smaller than CELL by 0.15 each way, which leaves that gap between neighbouring tiles.
constexpr Vector2 TILE{2.45f, 3.3f};
// Rows go down from here by CELL.y, so five of them end at 8.2 - 5 x 3.45 = -9.05, just above the
// view's lower edge at -9.6. A sixth row, from the 21st skin on, would leave the view.
constexpr float TOP = 8.2f;  // top edge of the first row
constexpr float FIGURE_SCALE = 1.55f;
constexpr Vector2 FIGURE_FEET{-0.45f, -1.05f};  // from the tile's centre
constexpr float AVATAR_SIZE = 1.0f;
constexpr Vector2 AVATAR_AT{0.6f, 0.95f};
constexpr Vector2 LABEL_AT{0.0f, -1.4f};
constexpr Vector2 LABEL_SIZE{240.0f, 60.0f};
constexpr int LABEL_TEXT = 34;
constexpr Vector2 TITLE_AT{0.0f, 8.85f};
constexpr int TITLE_TEXT = 56;

engine::GameObject* Picture(const std::string& name, const std::string& sprite, Vector3 at, Vector2 size,
                            engine::Color color, int order) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetLocalPosition(at);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    sr->sprite = engine::Sprite::Load(sprite);
    // Stretched to the box with round corners kept; an avatar's art is already 1 x 1.
    sr->drawMode = engine::SpriteDrawMode::Sliced;
    sr->size = size;
    sr->color = color;
    sr->sortingOrder = order;
    return go;
}

// The camera looks at the world origin and the element is placed from the canvas centre, so
// scaling the world position is enough: the first tile's label, at (-3.9, 5.075), lands at (-390,
// 507.5).
void Label(engine::Transform* canvas, const std::string& text, Vector2 worldAt, Vector2 size, int fontSize) {
    engine::RectTransform* rect =
        engine::UIFactory::CreateElement(text, canvas, {0.5f, 0.5f}, worldAt * PIXELS_PER_UNIT, size);
    engine::UIFactory::AddText(rect->gameObject(), text, fontSize, Palette::UI_TEXT, engine::TextAnchor::MiddleCenter,
                               engine::FontFace::Bold);
}

void Tile(engine::Transform* canvas, std::size_t index) {
    const std::string id = Stickman::SKINS[index];
    const int col = static_cast<int>(index) % COLUMNS;
    const int row = static_cast<int>(index) / COLUMNS;
    // Subtracting half of COLUMNS - 1 centres the row on x 0. Index 5 is column 1 of row 1, so its
    // centre is ((1 - 1.5) x 2.6, 8.2 - 1.725 - 3.45) = (-1.3, 3.025).
    const Vector2 centre{(static_cast<float>(col) - (COLUMNS - 1) * 0.5f) * CELL.x,
                         TOP - CELL.y * 0.5f - static_cast<float>(row) * CELL.y};
    Picture("Tile " + id, "Shapes/RoundedRect", {centre.x, centre.y, 1.0f}, TILE, Palette::SKY_LOW, 0);
    // The avatar on a white card, so any part of it that left its box would show.
    const Vector2 avatar = centre + AVATAR_AT;
    Picture("Card " + id, "Shapes/RoundedRect", {avatar.x, avatar.y, 0.5f}, {AVATAR_SIZE, AVATAR_SIZE},
            engine::Color::white(), 1);
    Picture("Avatar " + id, StickmanSkins::AvatarPath(id), {avatar.x, avatar.y, 0.0f}, {AVATAR_SIZE, AVATAR_SIZE},
            engine::Color::white(), 2);

    engine::GameObject* figure = engine::GameObject::Create("Stickman " + id);
    const Vector2 feet = centre + FIGURE_FEET;
    figure->transform().SetLocalPosition({feet.x, feet.y, 0.0f});
    figure->transform().SetLocalScale({FIGURE_SCALE, FIGURE_SCALE, 1.0f});
    auto* skeleton = figure->AddComponent<engine::SkeletonAnimation>();
    skeleton->LoadSkeleton(Stickman::SkeletonPath());
    StickmanSkins::Wear(*skeleton, id);
    figure->AddComponent<engine::SkeletonRenderer>()->sortingOrder = 3;

    Label(canvas, id, centre + LABEL_AT, LABEL_SIZE, LABEL_TEXT);
}

}  // namespace

void RegisterSkinSheet() {
    engine::SceneManager::Register("SkinSheet", [](engine::Scene&) {
        // Comes before the tiles, which load each avatar sprite by its path.
        StickmanSkins::RegisterAvatars();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographicSize = CAMERA_SIZE;
        camera->backgroundColor = Palette::SKY;
        engine::Transform* canvas = &engine::UIFactory::CreateCanvas("Sheet Canvas")->transform();
        Label(canvas, "Stickman skins and avatars", TITLE_AT, {1000.0f, 90.0f}, TITLE_TEXT);
        for (std::size_t i = 0; i < Stickman::SKINS.size(); ++i) Tile(canvas, i);
    });
}

}  // namespace pw
