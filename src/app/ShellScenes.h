#pragma once
// The application's own scenes: "Boot" (makes the root controller and moves on),
// "Loading", "Intro", the lobby ("Lobby", and "Scenes/Lobby" as the HUD's home
// button names it), the story scenes (StoryScene) and "Scenes/Levels/Level1", the first level as the intro
// opens it. The level scenes must be registered first.
namespace pw {

void RegisterShellScenes();

}  // namespace pw
