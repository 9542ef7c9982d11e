/*
 * Freezes game time while the consent notice is up and gives back the earlier pace through
 * RestoreTime, which both accepting and being disabled go through.
 */
#include "meta/PopupGDPR.h"

#include "common/ANALYTIC_EVENT.h"
#include "common/IAnalyticController.h"
#include "common/IRootController.h"
#include "data/DataManager.h"
#include "data/ISCONST.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "meta/PopupController.h"

namespace pw {

void PopupGDPR::Start() {
    PopupBase::Start();
    // Binding the buttons twice would run each handler twice per press.
    if (_wired) return;
    _wired = true;
    OnClick(BtnAccpet, *this, &PopupGDPR::OnAccept);
    OnClick(BtnPrivacyPolicy, *this, &PopupGDPR::OnPrivacyPolicy);
    OnClick(BtnTermsOfService, *this, &PopupGDPR::OnTermsOfService);
}

void PopupGDPR::Show() {
    PopupBase::Show();
    // A repeated Show while time is stopped would save 0 as the earlier pace, and RestoreTime
    // would then leave the game frozen.
    if (_stoppedTime) return;
    _timeScaleBefore = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    _stoppedTime = true;
}

void PopupGDPR::OnDisable() {
    RestoreTime();
    PopupBase::OnDisable();
}

void PopupGDPR::RestoreTime() {
    // After OnAccept has restored the time, a later OnDisable does nothing here and so cannot
    // overwrite a pace set in between.
    if (!_stoppedTime) return;
    _stoppedTime = false;
    engine::Time::SetTimeScale(_timeScaleBefore);
}

void PopupGDPR::OnAccept() {
    RestoreTime();
    DataManager::Instance().UserData().SetIsAcceptGDPR(true);
    if (IAnalyticController* analytics = Analytics()) analytics->LogEvent(ANALYTIC_EVENT::GENERAL_ACCEPT_GDPR);
    Hide();
    PopupController* controller = Controller();
    if (PopupBase* tutorial = controller ? controller->PopupTutorial.Get() : nullptr) tutorial->Show();
}

void PopupGDPR::OnPrivacyPolicy() {
    if (IRootController* root = Root()) root->OpenLink(ISCONST::General::LinkPolicy);
}

void PopupGDPR::OnTermsOfService() {
    if (IRootController* root = Root()) root->OpenLink(ISCONST::General::LinkTermAndService);
}

}  // namespace pw
