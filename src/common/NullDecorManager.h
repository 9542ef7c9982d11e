#pragma once
// The decor catalogue of a run without one: it holds no item.
#include "common/IDecorManager.h"

namespace pw {

class NullDecorManager : public IDecorManager {
public:
    std::vector<std::string> AllDecorIds() override { return {}; }
};

}  // namespace pw
