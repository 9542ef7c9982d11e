#pragma once

#include "synth/AudioBuffer.h"

namespace pw::synth {

// The game's sounds, one recipe each. Every recipe is deterministic (fixed seeds) and returns a
// mastered clip. Variants of one sound differ in material, pitch and rhythm, not only in seed.

// Music: a bouncy major-key tune, stereo, exactly one seamless loop.
AudioBuffer RenderBackgroundMusic();

// Interface and rewards.
AudioBuffer RenderClick();
AudioBuffer RenderLevelComplete();
AudioBuffer RenderCollectCoin();
AudioBuffer RenderCollectKey();
AudioBuffer RenderPassBridge(int variant);  // 1..5

// Wood and structure.
AudioBuffer RenderDragWood();
AudioBuffer RenderDropWood(int variant);  // 1..2
AudioBuffer RenderWalk();                 // seamless loop
AudioBuffer RenderBrokenBridge();
AudioBuffer RenderWobblyBridge();         // seamless loop

// The stickman's voice.
AudioBuffer RenderScared(int variant);  // 1..2
AudioBuffer RenderFall(int variant);    // 1..2

// Water.
AudioBuffer RenderSplash(int variant);  // 1..6

} // namespace pw::synth
