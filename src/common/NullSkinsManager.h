#pragma once
// The skin catalogue of a run without one: it offers no skin.
#include "common/ISkinsManager.h"

namespace pw {

class NullSkinsManager : public ISkinsManager {
public:
    std::optional<std::string> GetRandomNotOwnedSkin() override { return std::nullopt; }
    std::optional<std::string> Get(const std::string&) override { return std::nullopt; }
};

}  // namespace pw
