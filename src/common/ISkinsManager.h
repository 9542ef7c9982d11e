#pragma once
// What the game asks of the skin catalogue outside the skin screens: a skin the
// player does not own yet (the prize chest's reward). The meta layer implements
// it; until then the root holds NullSkinsManager.
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace pw {

class ISkinsManager : public engine::Component {
public:
    // The id of a skin, drawn uniformly, that can be unlocked and is not owned;
    // none when every such skin is owned.
    virtual std::optional<std::string> GetRandomNotOwnedSkin() = 0;
    // `id` when the catalogue has a skin of that id; none otherwise (logged by
    // the catalogue).
    virtual std::optional<std::string> Get(const std::string& id) = 0;
};

}  // namespace pw
