#pragma once
// A runtime, a known screen, and helpers to build interface pieces and touch them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1080, 1920);
        EventSystem::Get();
    }
    void TearDown() override { Screen::SetSize(1080, 1920); }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // An element centred at `center` (canvas units from the parent's centre).
    RectTransform* Box(const std::string& name, Transform* parent, Vector2 center, Vector2 size, bool image = true) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(center);
        if (image) go->AddComponent<Image>();
        return rt;
    }
    void Frame() { rt.Tick(1.0 / 60); }
    void Down(Vector2 p) { Input::QueueEvent({RawPointerEvent::Kind::Down, p, 0, PointerSource::Mouse}); }
    void MoveTo(Vector2 p) { Input::QueueEvent({RawPointerEvent::Kind::Move, p, 0, PointerSource::Mouse}); }
    void Up(Vector2 p) { Input::QueueEvent({RawPointerEvent::Kind::Up, p, 0, PointerSource::Mouse}); }
    // Press and release at a screen point over three frames.
    void Tap(Vector2 p) {
        Down(p);
        Frame();
        Up(p);
        Frame();
        Frame();
    }

    Runtime rt;
};

}  // namespace engine::testing
