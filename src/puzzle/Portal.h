#pragma once
// A linked pair of joints the stickman jumps between; the road search treats the
// jump from an entry to its exit as free.
//
// The portal's box collider (on its own object) is a trigger. The stickman walking
// into an entry's trigger is teleported to the exit, once: the entry's trigger is
// switched off at the first teleport. An exit's trigger is always off.
#include <cstdint>

#include "engine/core/Object.h"
#include "puzzle/Joint.h"

namespace pw {

class Portal : public Joint {
public:
    enum class PortalType : std::int32_t { In = 0, Out = 1 };

    // Shows the idle look, or the entry or exit look while the board's road is valid.
    void UpdatePortal();
    // Makes this portal an entry or an exit of the pair with `partner` after it was
    // created (a board file sets this on a copy of the catalogue's portal): the
    // trigger is on for an entry only, and the look follows.
    void Configure(PortalType type, Portal* partner);

    // Draws this portal in the look of pair `pair` (0 for the first pair of its
    // board, 1 for the second, ...), so the player sees which entry leads where.
    void SetPairLook(int pair);
    int pairLook() const { return _pair; }

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    PortalType portalType = PortalType::In;
    // The partner: an entry's exit, an exit's entry.
    engine::Ref<Portal> connected;
    // The board's last road search found a road.
    bool isValidRoad = false;
    // The stickman entered this portal while it had no exit to send him to.
    bool ledNowhere = false;
    // The three looks: idle, active entry, active exit (objects shown or hidden).
    void SetLooks(engine::GameObject* idle, engine::GameObject* entry, engine::GameObject* exit) {
        _defaultPortal = idle;
        _inPortal = entry;
        _outPortal = exit;
    }

    static constexpr const char* PLAYER_TAG = "Player";

private:
    engine::Ref<engine::GameObject> _defaultPortal;
    engine::Ref<engine::GameObject> _inPortal;
    engine::Ref<engine::GameObject> _outPortal;
    int _pair = 0;
};

}  // namespace pw
