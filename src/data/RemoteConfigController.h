#pragma once
// Applies the remote configuration once per run.
//
// InitializeFirebase registers the current values as the service's defaults and
// starts one fetch; FetchComplete (on the main thread) then either gives up
// (pending, throttled, error: nothing changes) or activates the fetched values and
// runs InitConfigGame, InitLevelManager and InitSkinConfigs in that order. Each of
// the three stops at the first value it cannot read, logs it, and keeps what it
// had already assigned; the next one still runs. isFetchDone tells the loading
// screen that the fetch has ended one way or another.
#include <string>

#include "common/BaseController.h"
#include "engine/platform/RemoteConfigService.h"

namespace pw {

class RemoteConfigController : public BaseController {
public:
    // The fetch has ended, with or without new values.
    bool isFetchDone = false;
    // The last fetch was still pending when it reported.
    bool isPending = false;

    // When ConfigGame::EnableRemoteConfig is false, isFetchDone becomes true at once.
    void Awake() override;

    // Registers the defaults (in their fixed order), then logs "RemoteConfig
    // configured and ready!" and calls FetchDataAsync. Called once at start-up.
    void InitializeFirebase();
    // Logs "Fetching data..." and fetches with a cache expiration of zero.
    void FetchDataAsync();
    // Handles a fetch's end (see above).
    void FetchComplete(const engine::FetchResult& task);
    bool IsLoaded() const { return isFetchDone; }
    void SetFetchDone(bool flag) { isFetchDone = flag; }
    // Logs "Current Keys:" and then every key the service knows, indented by four blanks.
    void DisplayAllKeys();

    // The three routines that copy remote values into ConfigGame and ISCONST.
    void InitConfigGame();
    void InitLevelManager();
    void InitSkinConfigs();

    // The service to talk to; RemoteConfigService::DefaultInstance() unless set.
    // An empty source is filled from ISSettings when the defaults are registered.
    void SetService(engine::RemoteConfigService* service) { _service = service; }
    engine::RemoteConfigService& service() const;

    // The defaults map as InitializeFirebase registers it from the current values.
    static engine::RemoteConfigService::Defaults BuildDefaults();

private:
    engine::RemoteConfigService* _service = nullptr;
};

}  // namespace pw
