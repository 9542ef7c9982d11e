#include "dev/DevTray.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "common/art/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "puzzle/Construction.h"
#include "puzzle/PieceCatalogue.h"
#include "puzzle/PuzzleObject.h"

namespace pw {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Ref;
using engine::UIFactory;
using engine::Vector2;

namespace {

constexpr float RADIANS_TO_DEGREES = 180.0f / 3.14159265358979f;
// Canvas units per world unit of a piece drawn on its button: a diagonal bar with
// its pins still fits inside the button's face.
constexpr float ICON_UNITS = 88.0f;

// Button faces: warm for road (what the stickman walks on), cool for support, and
// neutral for the pins and special joints.
constexpr Color ROAD_FACE = Color::Hex(0xFFE3B3);
constexpr Color SUPPORT_FACE = Color::Hex(0xDCE8F4);
constexpr Color JOINT_FACE = Color::Hex(0xF1EAF7);

const PieceKind* KindFor(const PieceCatalogue& catalogue, const std::string& created) {
    for (const PieceKind& kind : catalogue.pieces()) {
        if (PieceCatalogue::TemplatePath(kind.id) == created) return &kind;
    }
    return nullptr;
}

Image* IconImage(const std::string& name, engine::Transform* parent, const std::string& sprite, Vector2 at,
                 Vector2 size, Color color, Image::Type type) {
    engine::RectTransform* rt = UIFactory::CreateElement(name, parent, {0.5f, 0.5f}, at, size);
    Image* image = UIFactory::AddImage(rt->gameObject(), sprite, color, type, ICON_UNITS);
    image->raycastTarget = false;  // the press belongs to the button
    return image;
}

// The piece as it will lie on the board: a bar at its slot's angle with a pin at
// each hinge, or the joint's own shape.
void DrawIcon(const PieceKind* kind, engine::Transform* face) {
    if (!kind) {
        IconImage("Icon", face, "Shapes/Circle", {}, {60.0f, 60.0f}, Palette::UI_GREY, Image::Type::Simple);
        return;
    }
    if (kind->kind == PieceKind::Kind::Bar) {
        Vector2 along = kind->endHinge - kind->startHinge;
        Vector2 middle = (kind->startHinge + kind->endHinge) * 0.5f;
        float length = along.magnitude();
        Vector2 plankSize{(length + 0.1f) * ICON_UNITS, (kind->isRoad ? 0.2f : 0.14f) * ICON_UNITS};
        Image* plank = IconImage("Icon", face, "Shapes/Plank", {}, plankSize, Color::white(), Image::Type::Sliced);
        plank->transform().SetLocalRotation(std::atan2(along.y, along.x) * RADIANS_TO_DEGREES);
        for (Vector2 hinge : {kind->startHinge, kind->endHinge}) {
            IconImage("Pin", face, "Shapes/Pin", (hinge - middle) * ICON_UNITS, {26.0f, 26.0f}, Color::white(),
                      Image::Type::Simple)
                ->preserveAspect = true;
        }
        return;
    }
    const char* sprite = "Shapes/Pin";
    Color tint = Color::white();
    Vector2 size{78.0f, 78.0f};
    switch (kind->kind) {
        case PieceKind::Kind::Balloon: sprite = "Shapes/Balloon"; size = {96.0f, 104.0f}; break;
        case PieceKind::Kind::Weight: sprite = "Shapes/Weight"; size = {92.0f, 92.0f}; break;
        case PieceKind::Kind::Portal: sprite = "Shapes/Circle"; tint = Palette::GEM; size = {74.0f, 74.0f}; break;
        default: break;
    }
    IconImage("Icon", face, sprite, {}, size, tint, Image::Type::Simple)->preserveAspect = true;
}

Color FaceFor(const PieceKind* kind) {
    if (!kind || kind->kind != PieceKind::Kind::Bar) return JOINT_FACE;
    return kind->isRoad ? ROAD_FACE : SUPPORT_FACE;
}

}  // namespace

void DevTray::Build(PuzzleObject& board, const PieceCatalogue& catalogue, engine::RectTransform& area, int columns) {
    Clear();
    columns = std::max(1, columns);
    _board = &board;
    const std::size_t lines = board.items2().size();
    const int rows = static_cast<int>((lines + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
    const float pitch = BUTTON_SIZE + BUTTON_GAP;
    Ref<DevTray> self(this);

    for (std::size_t i = 0; i < lines; ++i) {
        const PuzzleItem& item = board.items2()[i];
        const PieceKind* kind = KindFor(catalogue, item.construction.created);
        Entry entry;
        entry.id = kind ? kind->id : item.construction.created;
        entry.created = item.construction.created;
        entry.count = item.amount;

        // Rows fill from the top; a short last row is centred like the full ones.
        const int row = static_cast<int>(i) / columns;
        const int column = static_cast<int>(i) % columns;
        const int inRow = std::min(columns, static_cast<int>(lines) - row * columns);
        Vector2 at{(static_cast<float>(column) - static_cast<float>(inRow - 1) * 0.5f) * pitch,
                   (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * pitch};
        engine::RectTransform* rt = UIFactory::CreateElement("Tray " + entry.id, &area.transform(), {0.5f, 0.5f}, at,
                                                              {BUTTON_SIZE, BUTTON_SIZE});
        UIFactory::AddImage(rt->gameObject(), "Shapes/Button", FaceFor(kind), Image::Type::Sliced, 140.0f);
        auto* button = rt->gameObject().AddComponent<engine::Button>();
        engine::RectTransform* face = UIFactory::CreateFill("Face", &rt->transform(), 20.0f);
        face->SetAnchoredPosition({0.0f, 6.0f});  // above the button's lip
        DrawIcon(kind, &face->transform());

        engine::RectTransform* badge =
            UIFactory::CreateElement("Count", &rt->transform(), {1.0f, 1.0f}, {-12.0f, -12.0f}, {58.0f, 58.0f});
        UIFactory::AddImage(badge->gameObject(), "Shapes/Circle", Palette::ALARM, Image::Type::Simple)
            ->raycastTarget = false;
        engine::Text* counter = UIFactory::AddText(badge->gameObject(), "", 34, Palette::UI_TEXT_LIGHT,
                                                   engine::TextAnchor::MiddleCenter, engine::FontFace::Bold);
        counter->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;

        // A kind that has no template yet cannot be created; its button says so by
        // looking disabled instead of failing on every press.
        button->interactable = engine::Templates::Exists(entry.created);
        button->onPointerDown.Add([self, i](const engine::PointerEventData&) {
            if (DevTray* tray = self.Get()) tray->CreatePiece(i);
        });

        entry.root = &rt->gameObject();
        entry.button = button;
        entry.counter = counter;
        WriteCount(entry);
        _itemCount += entry.count;
        _entries.push_back(entry);
        Show(_entries.back(), entry.count > 0);
    }
    Listen(board);
}

Construction* DevTray::CreatePiece(std::size_t index) {
    PuzzleObject* board = _board.Get();
    if (_locked || !board || index >= _entries.size()) return nullptr;
    // One piece in the hand at a time.
    if (board->currentPlaceObj()) return nullptr;
    const Entry& entry = _entries[index];
    if (!engine::Templates::Exists(entry.created)) {
        engine::Log::Warning(engine::Str("Tray: piece kind ", entry.id, " has no template (", entry.created, ")"));
        return nullptr;
    }
    GameObject* go = engine::Templates::Instantiate(entry.created, &board->transform());
    Construction* piece = go ? go->GetComponent<Construction>() : nullptr;
    if (!piece) {
        engine::Log::Warning(engine::Str("Tray: template ", entry.created, " makes no piece"));
        if (go) engine::DestroyImmediate(go);
        return nullptr;
    }
    // A piece in the hand holds still and lets touches through until it is placed.
    if (engine::Rigidbody2D* body = piece->rigidBody.Get()) body->SetIsKinematic(true);
    piece->isClickable = true;
    piece->SetColliderActive(false);
    board->SetPlaceNew(true);
    Ref<DevTray> self(this);
    piece->ClickAction.Add([self](Construction& c) {
        if (DevTray* tray = self.Get()) tray->ReClickConstruction(c);
    });
    board->AttachConstruction(piece);
    return piece;
}

void DevTray::ReClickConstruction(Construction& construction) {
    PuzzleObject* board = _board.Get();
    if (_locked || !board) return;
    // One piece in the hand at a time: a second touch never swaps it.
    if (board->currentPlaceObj()) return;
    board->ReClickConstructionHandle(construction);
}

std::size_t DevTray::IndexOf(const std::string& kindId) const {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].id == kindId) return i;
    }
    return _entries.size();
}

const std::string& DevTray::id(std::size_t index) const {
    static const std::string none;
    return index < _entries.size() ? _entries[index].id : none;
}

int DevTray::count(std::size_t index) const { return index < _entries.size() ? _entries[index].count : 0; }

bool DevTray::visible(std::size_t index) const {
    if (index >= _entries.size()) return false;
    GameObject* root = _entries[index].root.Get();
    return root && root->activeSelf();
}

engine::Button* DevTray::button(std::size_t index) const {
    return index < _entries.size() ? _entries[index].button.Get() : nullptr;
}

std::string DevTray::counterText(std::size_t index) const {
    if (index >= _entries.size()) return {};
    engine::Text* text = _entries[index].counter.Get();
    return text ? text->text : std::string();
}

void DevTray::OnDestroy() { Forget(); }

void DevTray::Clear() {
    Forget();
    for (Entry& entry : _entries) {
        if (GameObject* root = entry.root.Get()) engine::DestroyImmediate(root);
    }
    _entries.clear();
    _itemCount = 0;
    _board.Reset();
}

void DevTray::Listen(PuzzleObject& board) {
    Ref<DevTray> self(this);
    _placedHandle = board.PlaceSuccessAction.Add([self](Construction& piece) {
        if (DevTray* tray = self.Get()) tray->OnPlaced(piece);
    });
    _returnedHandle = board.DestroySuccessAction.Add([self](Construction& piece) {
        if (DevTray* tray = self.Get()) tray->OnReturned(piece);
    });
}

void DevTray::Forget() {
    if (PuzzleObject* board = _board.Get()) {
        board->PlaceSuccessAction.Remove(_placedHandle);
        board->DestroySuccessAction.Remove(_returnedHandle);
    }
    _placedHandle = 0;
    _returnedHandle = 0;
}

void DevTray::OnPlaced(Construction& piece) {
    for (Entry& entry : _entries) {
        GameObject* root = entry.root.Get();
        if (entry.id != piece.id || !root || !root->activeSelf()) continue;
        entry.count = std::max(0, entry.count - 1);
        WriteCount(entry);
        if (entry.count == 0) Show(entry, false);
    }
    _itemCount = std::max(0, _itemCount - 1);
}

void DevTray::OnReturned(Construction& piece) {
    for (Entry& entry : _entries) {
        if (entry.id != piece.id) continue;
        if (entry.count == 0) Show(entry, true);
        ++entry.count;
        WriteCount(entry);
    }
    ++_itemCount;
}

void DevTray::Show(Entry& entry, bool shown) {
    if (GameObject* root = entry.root.Get()) root->SetActive(shown);
}

void DevTray::WriteCount(Entry& entry) {
    if (engine::Text* text = entry.counter.Get()) text->text = std::to_string(entry.count);
}

}  // namespace pw
