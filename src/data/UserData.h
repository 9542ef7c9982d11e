#pragma once
// The user record: level reached, gems, keys and one-time flags.
//
// Every setter stores the value and then calls OnValueChanged (also when the value
// did not change); DataManager points it at SaveUserData, so each change reaches
// the store at once. Reading a record from text calls nothing.
#include <functional>
#include <string>
#include <vector>

namespace pw {

class UserData {
public:
    // Called after every assignment; never part of the saved text.
    std::function<void()> OnValueChanged;

    // Zero-based position of the current level in the level order.
    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int value) { Assign(_currentLevel, value); }
    // Gem balance; changed through the root controller's gem operations.
    int Gem() const { return _gem; }
    void SetGem(int value) { Assign(_gem, value); }
    // Keys held.
    int Key() const { return _key; }
    void SetKey(int value) { Assign(_key, value); }
    // The first-launch gift has not been handled yet.
    bool IsFirstOpen() const { return _isFirstOpen; }
    void SetIsFirstOpen(bool value) { Assign(_isFirstOpen, value); }
    // No level interface has started yet.
    bool IsFirstTimePlaying() const { return _isFirstTimePlaying; }
    void SetIsFirstTimePlaying(bool value) { Assign(_isFirstTimePlaying, value); }
    // The intro has been shown.
    bool IsShowIntro() const { return _isShowIntro; }
    void SetIsShowIntro(bool value) { Assign(_isShowIntro, value); }
    bool IsAcceptGDPR() const { return _isAcceptGDPR; }
    void SetIsAcceptGDPR(bool value) { Assign(_isAcceptGDPR, value); }
    // The prize chest's free skin has been given.
    bool IsReceiveFreeSkin() const { return _isReceiveFreeSkin; }
    void SetIsReceiveFreeSkin(bool value) { Assign(_isReceiveFreeSkin, value); }

private:
    template <class T>
    void Assign(T& field, T value) {
        field = value;
        if (OnValueChanged) OnValueChanged();
    }
    friend std::string ToJsonText(const UserData& data);
    friend bool ReadJsonText(const std::string& text, UserData& data, std::string* error,
                             std::vector<std::string>* broken);

    int _currentLevel = 0;
    int _gem = 0;
    int _key = 0;
    bool _isFirstOpen = true;
    bool _isFirstTimePlaying = true;
    bool _isShowIntro = false;
    bool _isAcceptGDPR = false;
    bool _isReceiveFreeSkin = false;
};

// The saved text (compact JSON, members in the record's order).
std::string ToJsonText(const UserData& data);
// Reads `text` over `data` without calling OnValueChanged; absent members keep their
// values, unknown ones are ignored. A member that cannot be read keeps its value
// too, and its problem is listed in `broken`. False (with `error`) when the text
// as a whole cannot be read (not JSON, not an object), and then `data` is unchanged.
bool ReadJsonText(const std::string& text, UserData& data, std::string* error = nullptr,
                  std::vector<std::string>* broken = nullptr);

}  // namespace pw
