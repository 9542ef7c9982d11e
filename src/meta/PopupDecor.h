#pragma once
// The room decoration panel over the lobby: category tabs, the tiles of the
// shown category and a close button, with the room left in sight above it. Its
// DecorManager (on the same object) does the work; showing and hiding slide the
// panel in and out.
#include "engine/core/Object.h"
#include "meta/PopupBase.h"

namespace pw {

class DecorManager;

class PopupDecor : public PopupBase {
public:
    engine::Ref<DecorManager> decorManager;

    void Show() override;
    void Hide() override;
};

}  // namespace pw
