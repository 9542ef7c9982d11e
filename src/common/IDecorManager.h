#pragma once
// What the game asks of the room-decoration catalogue outside the decor screens:
// every decor item there is (the prize chest draws its decor prize from those the
// player does not own yet). The meta layer implements it and registers it with
// the root; until then the root holds NullDecorManager.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace pw {

class IDecorManager : public engine::Component {
public:
    // The ids of every decor item in the catalogue, in catalogue order.
    virtual std::vector<std::string> AllDecorIds() = 0;
};

}  // namespace pw
