#pragma once
// Progress of an asynchronous scene load.
//
// progress climbs to 0.9 while the scene is built off-screen and stays there while
// allowSceneActivation is false; once allowed, the scene becomes active at the end
// of a frame, progress becomes 1 and isDone true.
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    const std::string& sceneName() const { return _sceneName; }

    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

    // Set by the scene manager.
    void SetProgress(float p) { _progress = p; }
    void Finish() {
        _progress = 1.0f;
        _done = true;
        completed.Raise(*this);
    }

private:
    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
};

}  // namespace engine
