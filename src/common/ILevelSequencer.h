#pragma once
// What the level scenes ask of the level sequencer (the application's
// LevelSceneManager): the current level, loading it again or the next one, and
// the story scene to show before the next level.
#include <string>

namespace pw {

class ILevelSequencer {
public:
    virtual ~ILevelSequencer() = default;
    // The zero-based position in the level order.
    virtual int CurrentLevel() const = 0;
    // Loads the scene of the current level, or the pending story scene first.
    virtual void LoadNextLevel() = 0;
    // Books the level as won (the position moves on) and loads what comes next:
    // where the level-won popup chain ends.
    virtual void NextLevel() = 0;
    // Books the level as won (the position moves on) without loading anything: a
    // chain that ends elsewhere (the prize chest's decor prize ends in the lobby).
    // `isStoryLevel`: the level was a story scene's.
    virtual void WinLevel(bool /*isStoryLevel*/) {}
    // Stores the current level unchanged, before the same level is loaded again.
    virtual void CalculateReplay() = 0;
    // The next LoadNextLevel shows the story scene `targetStory` first.
    virtual void RequestStory(const std::string& targetStory) = 0;
    // Loads a level already won (a position below the current one) to play it
    // again: the current level stays where it is, and winning the replay moves
    // nothing on. False, loading nothing, for any other position.
    virtual bool ReplayLevel(int /*level*/) { return false; }
    // The position a replay is playing; -1 while none is.
    virtual int ReplayingLevel() const { return -1; }
    // The network check on demand (the no-connection popup's OK): shows that popup
    // again while the network stays unreachable.
    virtual void CheckInternet() {}
    // Loads the one-based `level` when it is in the level order; nothing otherwise.
    virtual void GotoLevel(int /*level*/) {}
};

}  // namespace pw
