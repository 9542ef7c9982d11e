// A rewarded path of the game played against the simulated network: the second
// chance asks for an advertisement, its countdown stands still while the
// advertisement shows, and the rescue comes only with the reward.
#include "services/AdsFixture.h"

#include "app/GameStartup.h"
#include "common/ButtonAd.h"
#include "common/ILevelSequencer.h"
#include "engine/ui/Button.h"
#include "meta/PopupController.h"
#include "meta/PopupSaveMe.h"
#include "meta/PopupsBuilder.h"

namespace pw::test {
namespace {

// Plays the second-chance popup through the real popup, policy and network, once watching the
// advertisement to its end and once closing it early. A press on the rescue button raises the
// request, and a paid reward comes out as a LoadNextLevel call, which the stub sequencer counts.
// Each case builds its own root, popups and network and tears them down again.
class CountingSequencer : public ILevelSequencer {
public:
    int CurrentLevel() const override { return 0; }
    void LoadNextLevel() override { ++loads; }
    void NextLevel() override {}
    void CalculateReplay() override {}
    void RequestStory(const std::string&) override {}
    int loads = 0;
};

class SequencedRoot : public AdsRoot {
public:
    ILevelSequencer* Sequencer() override { return &sequencer; }
    // Kept apart from the inherited popups, so Popups() still returns the recorder of alerts.
    void RegisterPopup(IPopupController* p) override { shownPopups = p; }
    CountingSequencer sequencer;
    engine::Ref<IPopupController> shownPopups;
};

class AdRewardPathsTest : public AdsTest {};

TEST_F(AdRewardPathsTest, TheSecondChanceWaitsOutTheAdvertisementAndRescuesOnlyWithTheReward) {
    struct Case {
        const char* name;
        bool watchToTheEnd;
        int rescues;
    };
    const Case cases[] = {
        {"watched to the end", true, 1},
        {"closed early: the countdown goes on", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* go = engine::GameObject::Create("Sequenced root");
        auto* sequenced = go->AddComponent<SequencedRoot>();
        // Reuses the sequenced root, so the advertising and the popups hang under the same object.
        Build("", sequenced);
        Initialise();
        GameStartup::Run({.stages = StartupStage::Art});
        PopupController* popups = PopupsBuilder::Build(go);
        // Loaded ahead of the press, so the advertisement opens within the click and no waiting
        // time mixes into the countdown.
        ads->LoadRewardAds();
        ASSERT_TRUE(RunUntil([&] { return adapter->IsRewardAdsLoaded(); }));

        ASSERT_TRUE(popups->ShowPopupSaveMe());
        host.Seconds(1.0);
        PopupSaveMe& saveMe = *popups->PopupSaveMe.Get();
        ASSERT_TRUE(saveMe.isCounting());
        saveMe.btnSaveByAd->onClick.Raise();
        ASSERT_TRUE(network->isShowing());
        EXPECT_EQ(root->hud->trigger.Get(), saveMe.btnSaveByAd.Get());
        EXPECT_TRUE(ButtonAd::On(saveMe.btnSaveByAd.Get())) << "the rescue button carries its ad button";
        // Read once the advertisement is up, as the reference for both the standstill and the
        // later running on.
        const float left = saveMe.countdown();
        if (c.watchToTheEnd) {
            ASSERT_TRUE(RunUntilClosable());
            EXPECT_FLOAT_EQ(saveMe.countdown(), left) << "the countdown stood still under the advertisement";
            network->closeButton->Press();
        } else {
            host.Frames(5);
            network->Close();
        }
        host.Frames(5);
        EXPECT_EQ(sequenced->sequencer.loads, c.rescues);
        // A rescue ends the countdown; an early close leaves it active.
        EXPECT_EQ(saveMe.isCounting(), c.rescues == 0);
        if (c.rescues == 0) {
            host.Seconds(0.5);
            EXPECT_LT(saveMe.countdown(), left) << "and runs on after an early close";
        }
        // The fixture keeps a reference to the latest network alone, so this one is destroyed
        // before the next Build replaces it. The root follows, and one frame passes before the
        // next case.
        if (SimulatedAdNetwork* net = network.Get()) engine::DestroyImmediate(&net->gameObject());
        engine::DestroyImmediate(go);
        host.Frame();
    }
}

}  // namespace
}  // namespace pw::test
