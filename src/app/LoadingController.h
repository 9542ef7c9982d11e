#pragma once
// The loading screen: it starts loading the next scene ("Intro" on the first run,
// "Lobby" once the intro has been seen), held back at 0.9, and shows the load's
// progress on a bar and as "{0:n0}%". The scene becomes active only when the load
// is ready, the remote configuration's fetch has ended (fetched, failed, or given
// up because the service is not usable), and either the app-open advertisement
// has been shown or TIME_OUT seconds have passed. The very first run never waits
// for an advertisement.
//
// Without a root controller (a test, a tool) there is no fetch and no
// advertisement to wait for. The level sequencer is created as the screen lets
// the next scene in, so its loading time counts from the screen's start.
#include <memory>
#include <string>

#include "common/BaseController.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AsyncOperation;
class Slider;
class Text;
}  // namespace engine

namespace pw {

class LoadingController : public BaseController {
public:
    // --- Set when the screen is built.
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::Slider> sliderBar;

    // The scene this run opens after the loading screen.
    static std::string NextSceneName();
    // The load's progress as the bar shows it: progress / 0.9, clamped to 0..1.
    static float DisplayedProgress(float loadProgress);
    // The bar's value as text: "{0:n0}%" of value * 100.
    static std::string PercentText(float value);

    // What the screen still waits for; all true lets the scene in.
    bool isSceneReady() const;
    bool isFetchDone() const;
    bool isAdDone() const { return _isShowOpenAdsFirstTime || _isTimeOut; }
    bool isTimeOut() const { return _isTimeOut; }
    bool released() const { return _released; }
    float tick() const { return _tick; }

    void Start() override;
    void Update() override;

    static constexpr float TIME_OUT = 7.0f;
    static constexpr float STEP = 0.1f;  // seconds between two progress updates
    static constexpr float READY_PROGRESS = 0.9f;
    static constexpr const char* LOADING = "Loading...";

private:
    engine::Routine LoadScene();
    void ShowProgress(float value);

    std::shared_ptr<engine::AsyncOperation> _load;
    float _tick = 0.0f;
    bool _isShowOpenAdsFirstTime = false;
    bool _isTimeOut = false;
    bool _released = false;
};

}  // namespace pw
