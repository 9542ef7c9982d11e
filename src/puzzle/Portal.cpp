#include "puzzle/Portal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "common/art/GameArt.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "world/character/Character.h"

namespace pw {

namespace {
void Show(const engine::Ref<engine::GameObject>& look, bool shown) {
    engine::GameObject* go = look.Get();
    if (!go) return;
    go->SetActive(shown);
    if (!shown) return;
    if (auto* effect = go->GetComponentInChildren<engine::ParticleSystem>()) effect->Play();
}

// The object a collider belongs to as a piece of the scene: its body's object when
// it moves with one (a collider may sit on a child), else its own.
engine::GameObject& Owner(engine::Collider2D& collider) {
    if (engine::Rigidbody2D* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.gameObject();
}
}  // namespace

void Portal::Awake() {
    Joint::Awake();
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (engine::BoxCollider2D* box = boxCollider.Get()) {
        box->SetIsTrigger(true);
        if (portalType == PortalType::Out) box->SetEnabled(false);
    }
    UpdatePortal();
}

void Portal::Configure(PortalType type, Portal* partner) {
    portalType = type;
    connected = partner;
    if (engine::BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(type == PortalType::In);
    SetPairLook(_pair);
    UpdatePortal();
}

void Portal::SetPairLook(int pair) {
    _pair = pair;
    engine::Transform* art = gameObject().transform().Find("Art");
    if (auto* sprite = art ? art->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->sprite = engine::Sprite::Load(GameArt::PortalPath(pair, portalType == PortalType::Out));
    // The sparkle of an open road glows in the pair's colours too.
    for (const auto* look : {&_inPortal, &_outPortal}) {
        engine::GameObject* go = look->Get();
        if (auto* glow = go ? go->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr) {
            glow->startColor = GameArt::PortalColor(pair, false);
            glow->startColorAlt = GameArt::PortalColor(pair, true);
        }
    }
}

void Portal::UpdatePortal() {
    Show(_defaultPortal, !isValidRoad);
    Show(_inPortal, isValidRoad && portalType == PortalType::In);
    Show(_outPortal, isValidRoad && portalType == PortalType::Out);
}

void Portal::OnTriggerEnter2D(engine::Collider2D& other) {
    if (portalType == PortalType::Out) return;
    engine::GameObject& entering = other.gameObject().CompareTag(PLAYER_TAG) ? other.gameObject() : Owner(other);
    if (!entering.CompareTag(PLAYER_TAG)) return;
    engine::Log::Info("Character move to portal");
    // Each entry carries the stickman once per board.
    if (engine::BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(false);
    Character* stickman = entering.GetComponent<Character>();
    Portal* exit = connected.Get();
    if (stickman && !exit) ledNowhere = true;
    if (!stickman || !exit) {
        engine::Log::Warning(engine::Str("Portal ", gameObject().name(),
                                         !stickman ? ": the entering Player has no Character" : ": no exit portal"));
        return;
    }
    // The portals sit on anchors, on the road line, while the stickman's origin
    // is the middle of its body: it arrives as high above the exit as it stood above
    // the entry, standing on the road there instead of half inside it.
    engine::Vector3 at = exit->transform().position();
    float standing = stickman->transform().position().y - transform().position().y;
    stickman->Teleport(engine::Vector3(at.x, at.y + standing, stickman->transform().position().z));
}

}  // namespace pw
