#pragma once
// Confetti drawn in the interface: paper pieces that flutter down across the
// element's rectangle, over whatever is drawn before them in the canvas. The
// full-screen popups celebrate with it; particles of the world would be hidden
// under their panels.
//
// Pieces start just above the top edge and are gone once they fall past the
// bottom one. A looping rain keeps falling until Stop; otherwise one shower of
// `burstCount` pieces falls. Simulated in Update in real time (a popup may show
// while the game is slowed), with its own random draws, so it never disturbs the
// game's seeded sequence.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace pw {

class ConfettiRain : public engine::Graphic {
public:
    // Starts a shower (looping: a steady rain). A rain already falling goes on.
    void Play(bool loop);
    // Stops adding pieces; `clear` also removes those in the air.
    void Stop(bool clear);
    bool isPlaying() const { return _emitting || !_pieces.empty(); }
    bool isLooping() const { return _loop; }
    int pieceCount() const { return static_cast<int>(_pieces.size()); }

    // Advances the pieces by `dt` seconds (Update does it; tests may too).
    void Simulate(float dt);

    // --- The look, in canvas units and seconds.
    std::vector<engine::Color> colors;  // each piece takes one; white when empty
    int burstCount = 90;                // pieces of a single shower, spread over `showerTime`
    float showerTime = 1.2f;
    float rainRate = 45.0f;             // pieces per second while looping
    engine::Vector2 pieceSize{26.0f, 14.0f};
    float fallSpeedMin = 260.0f, fallSpeedMax = 520.0f;
    float swayAmplitude = 60.0f;        // sideways drift either way
    int maxPieces = 300;

    ConfettiRain();
    void Update() override;
    void Populate(engine::RenderContext& context, const engine::UIDrawState& state) override;

private:
    struct Piece {
        engine::Vector2 position;  // local to the rectangle's pivot, y up
        float fallSpeed = 0.0f;
        float swayPhase = 0.0f, swaySpeed = 0.0f;
        float rotation = 0.0f, spin = 0.0f;  // degrees, degrees per second
        float flipPhase = 0.0f, flipSpeed = 0.0f;
        float scale = 1.0f;
        engine::Color color;
    };
    void Spawn();
    float Draw(float min, float max);

    std::vector<Piece> _pieces;
    bool _emitting = false;
    bool _loop = false;
    int _showerLeft = 0;
    float _spawnDebt = 0.0f;
    std::uint64_t _random = 0x9E3779B97F4A7C15ull;
};

}  // namespace pw
