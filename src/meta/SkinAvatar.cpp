/*
 * Picks the sprite for a skin: the lookup by name is tried first, and only a name that Exists
 * confirms is passed to the loader. Whatever fails on the way ends at the stickman drawn from
 * shapes, which is registered on first need.
 */
#include "meta/SkinAvatar.h"

#include <filesystem>

#include "common/art/Palette.h"
#include "data/CharacterSkin.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace pw {

namespace fs = std::filesystem;
using engine::ShapeKind;
using engine::ShapeLayer;

bool SkinAvatar::Exists(const std::string& avatar) {
    if (avatar.empty()) return false;
    if (engine::ShapeLibrary::Find(avatar)) return true;
    // The same places, in the same order, that the sprite loader looks.
    const fs::path root(engine::Sprite::root());
    // With an error code, a path that cannot be read counts as missing instead of throwing. For
    // "hero" the tries are sprites/hero.png, then hero.png; the bare path is tried only for a name
    // already ending in .png.
    std::error_code ec;
    return fs::is_regular_file(root / "sprites" / (avatar + ".png"), ec) ||
           fs::is_regular_file(root / (avatar + ".png"), ec) ||
           (fs::path(avatar).extension() == ".png" && fs::is_regular_file(root / avatar, ec));
}

std::shared_ptr<engine::Sprite> SkinAvatar::SpriteFor(const CharacterSkin* skin) {
    if (skin && Exists(skin->avatar)) {
        if (auto sprite = engine::Sprite::Load(skin->avatar)) return sprite;
    }
    // The fallback has to be registered before it can be loaded by name.
    Register();
    return engine::Sprite::Load(FALLBACK);
}

void SkinAvatar::Apply(engine::Image* image, const CharacterSkin* skin) {
    if (!image) return;
    image->sprite = SpriteFor(skin);
    image->preserveAspect = true;
}

engine::ShapeArt SkinAvatar::StickmanArt() {
    engine::ShapeArt art;
    art.size = {1.0f, 1.0f};
    const engine::Color ink = Palette::STICKMAN;
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, -0.44f}, {0.7f, 0.1f}, engine::Color(0, 0, 0, 0.18f)));
    // The torso ends at (0, -0.16), where the two legs meet, so these points have to move
    // together.
    art.Add(ShapeLayer::Line({{0.0f, 0.12f}, {0.0f, -0.16f}}, ink, 0.09f));
    art.Add(ShapeLayer::Line({{-0.2f, -0.02f}, {0.0f, 0.08f}, {0.2f, -0.02f}}, ink, 0.07f));
    art.Add(ShapeLayer::Line({{-0.14f, -0.42f}, {0.0f, -0.16f}, {0.14f, -0.42f}}, ink, 0.08f));
    art.Add(ShapeLayer::Shape(ShapeKind::Ellipse, {0.0f, 0.3f}, {0.3f, 0.3f}, ink));
    return art;
}

void SkinAvatar::Register() {
    if (engine::ShapeLibrary::Find(FALLBACK)) return;
    engine::ShapeLibrary::Register(FALLBACK, &SkinAvatar::StickmanArt);
}

}  // namespace pw
