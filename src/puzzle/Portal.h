#pragma once
// A linked pair of joints the stickman jumps between; the road search treats the
// jump from an entry to its exit as free.
#include <cstdint>

#include "engine/core/Object.h"
#include "puzzle/Joint.h"

namespace pw {

class Portal : public Joint {
public:
    enum class PortalType : std::int32_t { In = 0, Out = 1 };

    // Shows the idle look, or the entry or exit look while the board's road is valid.
    void UpdatePortal();

    PortalType portalType = PortalType::In;
    // The partner: an entry's exit, an exit's entry.
    engine::Ref<Portal> connected;
    // The board's last road search found a road.
    bool isValidRoad = false;
    // The three looks: idle, active entry, active exit (objects shown or hidden).
    void SetLooks(engine::GameObject* idle, engine::GameObject* entry, engine::GameObject* exit) {
        _defaultPortal = idle;
        _inPortal = entry;
        _outPortal = exit;
    }

private:
    engine::Ref<engine::GameObject> _defaultPortal;
    engine::Ref<engine::GameObject> _inPortal;
    engine::Ref<engine::GameObject> _outPortal;
};

}  // namespace pw
