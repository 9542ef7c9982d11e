#pragma once
// Dressing the stickman by skin id, and each skin's avatar.
//
// The places that show the stickman outside play (the lobby, the story scenes,
// the skin popups' previews) dress it through Wear or WearSelected: an id the
// skeleton does not draw is logged and the figure wears "default_skin", the base
// look. The level's stickman is dressed by its animation handle, which wears a
// known id the same way and keeps what it has on for an unknown one (logged too):
// on its first frame that is the base look as well.
//
// Avatars: a head-and-shoulders picture of each skin, cut from the same skeleton
// file the stickman is drawn from, so a skin and its avatar can never disagree.
// They are shape sprites named "avatar_<id>" ("avatar_default_skin",
// "avatar_knight", ...): AvatarPath(id) builds the name and
// engine::Sprite::Load(AvatarPath(id)) gives the picture once RegisterAvatars ran.
// The art is 1 x 1 (world units), the figure's shirt cut straight along the
// bottom edge, with no background of its own, so it sits on any slot or frame.
#include <memory>
#include <string>

#include "engine/render/ShapeArt.h"

namespace engine {
class SkeletonAnimation;
class SkeletonData;
}  // namespace engine

namespace pw {

class StickmanSkins {
public:
    // What a figure wears when its id is unknown: the base look.
    static constexpr const char* DEFAULT_SKIN = "default_skin";

    // Wears skin `id` on `figure` and poses it at once (slots back to their setup
    // look, so a held item is dropped). An id the skeleton lacks, the empty one
    // included, is logged as a warning and DEFAULT_SKIN is worn instead. Returns
    // the name of the skin now worn.
    static std::string Wear(engine::SkeletonAnimation& figure, const std::string& id);
    // Wear with the saved game record's selectedSkin.
    static std::string WearSelected(engine::SkeletonAnimation& figure);

    // "avatar_<id>".
    static std::string AvatarPath(const std::string& id);
    // The head and shoulders of `data` wearing `id` (DEFAULT_SKIN when it lacks
    // it) in its setup pose, without the held item, in a 1 x 1 box centred on the origin.
    static engine::ShapeArt AvatarArt(const engine::SkeletonData& data, const std::string& id);
    // Registers AvatarPath(id) for every id of Stickman::SKINS as a shape sprite,
    // drawn from the stickman's skeleton file when first loaded; calling it again
    // changes nothing.
    static void RegisterAvatars();

    // Where the avatar cuts the figure, in metres above its feet: a little below
    // the armpits, so the picture shows the shirt and what it carries.
    static constexpr float AVATAR_CUT = 0.66f;
};

}  // namespace pw
