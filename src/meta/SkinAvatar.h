#pragma once
// A skin's picture in the skin screens and the chests: the sprite its record's
// `avatar` names when that picture exists (a shape sprite, or a picture file under
// the content folder), else a plain stickman ("Shapes/StickmanAvatar"), so a skin
// whose picture is not drawn yet still shows something, and without a warning per
// frame or per slot.
#include <memory>
#include <string>

#include "engine/render/ShapeArt.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace pw {

struct CharacterSkin;

class SkinAvatar {
public:
    // The picture of `skin`; the plain stickman for none or a missing picture.
    static std::shared_ptr<engine::Sprite> SpriteFor(const CharacterSkin* skin);
    // Whether a picture of that resource name exists.
    static bool Exists(const std::string& avatar);
    // Puts the picture of `skin` on `image` (nothing without an image).
    static void Apply(engine::Image* image, const CharacterSkin* skin);

    // The plain stickman: a round head and a stick body in the stickman's colour.
    static engine::ShapeArt StickmanArt();
    // Registers "Shapes/StickmanAvatar"; calling it again changes nothing.
    static void Register();

    static constexpr const char* FALLBACK = "Shapes/StickmanAvatar";
};

}  // namespace pw
