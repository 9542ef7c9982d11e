#pragma once
// The busiest board the game draws, for the render benchmarks: a 20 x 10 board with
// every slot holding a plank (830 sliced "Shapes/Plank" sprites: roads along the
// middle row, supports elsewhere, at the angles of their slots) and its pins, every
// plank carrying its own "_Load" as it does while a run is on.
//
// The pins come two ways: one on each anchor the planks meet at, as the game draws
// its joints (231), or one at each end of each plank (1,660, up to eight on top of
// each other), a harder load than any board shows.
//
// Step() sways every plank a little and changes every load, so each frame is built
// from fresh state as during a run. Only the engine's public drawing interface is
// used, so the board draws the same way whatever the renderer does with sprites.
#include <cmath>
#include <cstddef>
#include <memory>
#include <set>
#include <vector>

#include "app/GameStartup.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace bench {

class BusiestBoard {
public:
    static constexpr int WIDTH = 20;
    static constexpr int HEIGHT = 10;

    enum class Pins { OnePerAnchor, OnePerPlankEnd };

    // Loads the game's art and builds the board in a runtime of its own, seen by a
    // camera on a screen of `screenWidth` x `screenHeight` pixels.
    BusiestBoard(int screenWidth, int screenHeight, Pins pins) {
        using namespace engine;
        Log::SetEcho(false);
        pw::GameStartup::Run({.stages = pw::StartupStage::Art});
        _rt = std::make_unique<Runtime>();
        Screen::SetSize(screenWidth, screenHeight);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>()->orthographicSize = 18.0f;
        const Vector2 origin{-WIDTH * 0.5f, -HEIGHT * 0.5f};
        std::set<int> pinned;
        auto addPlank = [&](Vector2 from, Vector2 to, bool road) {
            Vector2 mid = (from + to) * 0.5f + origin;
            Vector2 along = to - from;
            float angle = std::atan2(along.y, along.x) * 57.29578f;
            GameObject* go = GameObject::Create("plank");
            go->transform().SetLocalPosition({mid.x, mid.y, 0.0f});
            go->transform().SetLocalRotation(angle);
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Load("Shapes/Plank");
            sr->drawMode = SpriteDrawMode::Sliced;
            sr->size = {along.magnitude() + 0.1f, road ? 0.2f : 0.14f};
            _planks.push_back({go, sr, go->transform().localPosition(), angle});
            for (Vector2 end : {from, to}) {
                if (pins == Pins::OnePerAnchor) {
                    int key = static_cast<int>(end.y) * (WIDTH + 1) + static_cast<int>(end.x);
                    if (!pinned.insert(key).second) continue;
                }
                GameObject* pin = GameObject::Create("pin");
                pin->transform().SetLocalPosition({end.x + origin.x, end.y + origin.y, -0.1f});
                pin->AddComponent<SpriteRenderer>()->sprite = Sprite::Load("Shapes/Pin");
                ++_pins;
            }
        };
        // Slots: horizontals on every row, verticals on every column, both diagonals
        // in every cell: 21*10 + 20*11 + 2*200 = 830.
        for (int y = 0; y <= HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                addPlank({float(x), float(y)}, {float(x + 1), float(y)}, y == HEIGHT / 2);
        for (int x = 0; x <= WIDTH; ++x)
            for (int y = 0; y < HEIGHT; ++y) addPlank({float(x), float(y)}, {float(x), float(y + 1)}, false);
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) {
                addPlank({float(x), float(y)}, {float(x + 1), float(y + 1)}, false);
                addPlank({float(x + 1), float(y)}, {float(x), float(y + 1)}, false);
            }
        _rt->Tick(1.0 / 60);
    }

    // Sway every plank and change its load, as a running board does each frame.
    void Step() {
        ++_frame;
        for (std::size_t i = 0; i < _planks.size(); ++i) {
            Plank& p = _planks[i];
            float phase = static_cast<float>(_frame) * 0.05f + static_cast<float>(i) * 0.37f;
            p.object->transform().SetLocalPosition(p.home + engine::Vector3{0.0f, 0.02f * std::sin(phase), 0.0f});
            p.object->transform().SetLocalRotation(p.angle + 1.5f * std::sin(phase * 1.3f));
            p.renderer->SetProperty(engine::PROPERTY_LOAD, 0.5f + 0.5f * std::sin(phase));
        }
    }

    std::size_t planks() const { return _planks.size(); }
    std::size_t pins() const { return _pins; }
    std::size_t sprites() const { return _planks.size() + _pins; }

private:
    struct Plank {
        engine::GameObject* object = nullptr;
        engine::SpriteRenderer* renderer = nullptr;
        engine::Vector3 home;
        float angle = 0.0f;
    };

    std::unique_ptr<engine::Runtime> _rt;
    std::vector<Plank> _planks;
    std::size_t _pins = 0;
    int _frame = 0;
};

}  // namespace bench
