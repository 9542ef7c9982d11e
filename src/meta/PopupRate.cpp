/*
 * Runs the rating request from showing to leaving: Show() clears the stars and logs, Start() wires
 * the rate button and the "not now" event once, and OnRate() ends the request. Analytics and the
 * root controller may be absent; the popup then works without them.
 */
#include "meta/PopupRate.h"

#include "common/ANALYTIC_EVENT.h"
#include "common/IAnalyticController.h"
#include "common/IRootController.h"
#include "data/DataManager.h"
#include "meta/Box5Star.h"

namespace pw {

void PopupRate::Start() {
    PopupBase::Start();
    if (_wired) return;
    _wired = true;
    OnClick(BtnRate, *this, &PopupRate::OnRate);
    // Added before the base's close press hides the popup.
    CloseCallback.Add([] {
        if (IAnalyticController* analytics = Analytics()) analytics->LogEvent(ANALYTIC_EVENT::RATE_NOT_NOW);
    });
}

void PopupRate::Show() {
    PopupBase::Show();
    if (pw::Box5Star* stars = Box5Star.Get()) stars->Reset();
    if (IAnalyticController* analytics = Analytics())
        analytics->LogEvent(ANALYTIC_EVENT::RATE_SHOW, "rate_position", DataManager::Instance().UserData().CurrentLevel());
}

void PopupRate::OnRate() {
    // Set whatever the number of stars, even none, and before the store page is opened.
    DataManager::Instance().SettingData().SetHasRate(true);
    if (IRootController* root = Root()) root->OpenAppInStore();
    const int stars = Box5Star ? Box5Star->GetNumStar() : 0;
    if (IAnalyticController* analytics = Analytics()) analytics->LogEvent(ANALYTIC_EVENT::RATE_SUBMIT, "rate_star", stars);
    Hide();
}

}  // namespace pw
