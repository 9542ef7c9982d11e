#pragma once
// Tells its listeners when the set of its object's children changes (a tray
// button added or removed), so that the scroll controls can look again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace pw {

class ScrollElementsContainer : public engine::Component {
public:
    engine::Event<> OnContainerChildrenChanged;

    void OnTransformChildrenChanged() override { OnContainerChildrenChanged.Raise(); }
};

}  // namespace pw
