#pragma once
// The key chests: nine closed chests and the grand prize over them. Each key opens
// one chest, which pays a few gems; one chest of the visit holds the grand prize,
// a skin the player does not own yet or, when every obtainable skin is owned, a
// pile of gems. A chest holds it with a small chance that grows with every
// advertisement watched for more keys; the ninth chest opened holds it at the
// latest. After the keys are used, the player watches for more or goes on.
//
// A visit's chests and grand prize are drawn by Init() when it is shown; keys are
// spent on the saved record one chest at a time, so keys not used stay saved.
#include <string>
#include <vector>

#include "data/CharacterSkin.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "meta/PopupFullScreen.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace pw {

class Chest;
class KeyBox;

enum class GrandPrizeType { Skin = 0, Coin = 1 };

class PopupOpenChest : public PopupFullScreen {
public:
    static constexpr int NUMBER_CHEST = 9;

    // --- Set when the popup is built.
    engine::Ref<engine::Button> continueButton;
    engine::Ref<engine::Button> getMoreKeysButton;
    // Under the more-keys button: what it gives, or that no video can be had now.
    engine::Ref<engine::Text> moreKeysText;
    engine::Ref<engine::Text> moreKeysCaption;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<KeyBox> keyBox;
    // Template path of the glow placed behind the chest that held the grand prize.
    std::string specialChestEffect = SPECIAL_EFFECT;
    std::string chestCreated = CHEST_TEMPLATE;
    engine::Ref<engine::Image> specialSkinImage;
    engine::Ref<engine::GameObject> specialCoin;
    engine::Ref<engine::Animator> buttonGroupAnimator;

    // Shows the popup with a fresh visit and the key box.
    void Show() override;
    // Draws a visit: the grand prize, then the nine chests' gems.
    void Init();
    // A press on a closed chest: spends a key and opens it (see the .cpp).
    void OpenChest(Chest& chest);

    // --- What the visit is, for the autoplayer and tests.
    const std::vector<engine::Ref<Chest>>& chests() const { return _chests; }
    int currentKeys() const { return _currentKeys; }
    int chestOpened() const { return _chestOpened; }
    float percentSpecial() const { return _percentSpecial; }
    GrandPrizeType grandPrizeType() const { return _grandPrizeType; }
    // The grand-prize skin's id; empty for a gem prize.
    const std::string& specialSkin() const { return _specialSkin.skin; }
    int specialPrize() const { return _specialPrize; }
    bool alreadyGetSpecial() const { return _alreadyGetSpecial; }
    // The chest that held the grand prize; none before it turned up.
    Chest* specialChest() const { return _specialChest.Get(); }

    void Awake() override;
    void Start() override;

    static constexpr const char* CHEST_TEMPLATE = "Prefabs/Chests/Chest";
    static constexpr const char* SPECIAL_EFFECT = "Prefabs/Chests/SpecialChestEffect";
    static constexpr const char* POC_SHOW_KEY_BOX = "POCShowKeyBox";
    static constexpr const char* POC_OUT_OF_KEY = "POCOutOfKey";
    static constexpr const char* POC_DONE = "POCDone";
    static constexpr const char* AD_POSITION = "MoreKeys";
    static constexpr const char* ECONOMY_SOURCE = "AddKeys";
    static constexpr const char* CURRENCY = "Key";
    static constexpr const char* CAPTION_AD = "Watch a video";
    static constexpr const char* CAPTION_NO_AD = "No video right now";
    static constexpr float LEAVE_DELAY = 1.0f;
    // The more-keys button's shake when a closed chest is pressed without keys.
    static constexpr float SHAKE_TIME = 1.0f;
    static constexpr float SHAKE_STRENGTH = 10.0f;
    static constexpr int SHAKE_VIBRATO = 10;

protected:
    void ResetComponent() override;

private:
    void OnContinue();
    void OnGetMoreKeys();
    void OnMoreKeysGranted();
    void OpenNormal(Chest& chest);
    void HandleGrandPrize(Chest& chest);
    void UpdateAdButton();
    void SetAdButtonTrigger();
    engine::Routine LeaveAfter(float delay);

    int _minCoin = 0;
    int _maxCoin = 0;
    int _currentKeys = 0;
    int _chestOpened = 0;
    float _percentSpecial = 0.0f;
    GrandPrizeType _grandPrizeType = GrandPrizeType::Coin;
    CharacterSkin _specialSkin;
    int _specialPrize = 0;
    bool _alreadyGetSpecial = false;
    std::vector<engine::Ref<Chest>> _chests;
    engine::Ref<Chest> _specialChest;
    engine::Ref<engine::Text> _specialCoinNumber;
    bool _wired = false;
};

}  // namespace pw
