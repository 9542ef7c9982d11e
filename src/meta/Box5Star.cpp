/*
 * Turns a press on one star into a rating by setting the whole row again, so a later press can
 * lower the rating as well as raise it.
 */
#include "meta/Box5Star.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "meta/StarRate.h"

namespace pw {

void Box5Star::Start() {
    engine::Component::Start();
    engine::Ref<Box5Star> self(this);
    for (std::size_t i = 0; i < ArrStar.size(); ++i) {
        StarRate* star = ArrStar[i].Get();
        if (!star) continue;
        // Places count from 0 and ratings from 1: the star at place 2 gets id 3, and
        // HandleRating(3) lights places 0, 1 and 2.
        const int id = static_cast<int>(i) + 1;
        star->StarID = id;
        if (engine::Button* button = star->button()) {
            button->onClick.Add([self, id] {
                engine::Log::Info(engine::Str("Star Change: ", id));
                if (Box5Star* box = self.Get()) box->HandleRating(id);
            });
        }
    }
}

void Box5Star::HandleRating(int star) {
    _numStarRate = 0;
    for (std::size_t i = 0; i < ArrStar.size(); ++i) {
        StarRate* s = ArrStar[i].Get();
        // A missing star is not counted: with place 1 empty, pressing star 4 gives a rating of 3.
        if (!s) continue;
        if (static_cast<int>(i) < star) {
            s->SetActive();
            ++_numStarRate;
        } else {
            s->SetDisable();
        }
    }
}

void Box5Star::Reset() {
    for (const engine::Ref<StarRate>& star : ArrStar) {
        if (StarRate* s = star.Get()) s->SetDisable();
    }
    _numStarRate = 0;
}

}  // namespace pw
