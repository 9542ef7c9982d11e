#pragma once
// A sequence: tweens and callbacks laid out on one timeline and played as one tween.
//
// Append places after everything so far, Join alongside the last appended item,
// Insert at an absolute time. A tween put in a sequence is driven only by it.
// Loops of a sequence restart it (children rewound).
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    // A new, playing, empty sequence.
    static std::shared_ptr<Sequence> Create();

    Sequence& Append(const TweenPtr& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& Join(const TweenPtr& tween);
    Sequence& Insert(float atSeconds, const TweenPtr& tween);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
    // Starts (or resumes) playing; sequences play from creation, like tweens.
    Sequence& PlaySequence() {
        Play();
        return *this;
    }

    Sequence() : Tween(0.0f) { SetEase(Ease::Linear); }

protected:
    void Apply(float eased, float rawT, int loopIndex) override;
    void OnRewind() override;

private:
    struct Item {
        TweenPtr tween;
        std::function<void()> callback;
        float start = 0.0f;
        bool fired = false;
    };
    void Place(const TweenPtr& tween, float start);

    std::vector<Item> _items;
    float _lastStart = 0.0f;
    int _lastLoop = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
