/*
 * Turns scripted touches into raw mouse events on the engine's input queue; a call only queues its
 * event and returns at once.
 */
#include "level/ScriptedFinger.h"

#include "engine/input/Input.h"
#include "engine/input/Touch.h"

namespace pw::ScriptedFinger {

namespace {

void Queue(engine::RawPointerEvent::Kind kind, engine::Vector2 at) {
    engine::RawPointerEvent e;
    e.kind = kind;
    e.position = at;
    // Sharing one id across the three kinds makes a press, its moves and its release one pointer's
    // gesture.
    e.pointerId = 0;
    e.source = engine::PointerSource::Mouse;
    engine::Input::QueueEvent(e);
}

}  // namespace

void Down(engine::Vector2 screen) { Queue(engine::RawPointerEvent::Kind::Down, screen); }
void Move(engine::Vector2 screen) { Queue(engine::RawPointerEvent::Kind::Move, screen); }
void Up(engine::Vector2 screen) { Queue(engine::RawPointerEvent::Kind::Up, screen); }

}  // namespace pw::ScriptedFinger
