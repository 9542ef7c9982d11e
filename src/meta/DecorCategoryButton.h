#pragma once
// One category tab of the decor panel: the category's icon, full while it is the
// shown category and half faded otherwise.
#include <map>
#include <memory>

#include "data/DecorCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class Sprite;
}  // namespace engine

namespace pw {

class DecorCategoryButton : public engine::Component {
public:
    DecorCategory category = DecorCategory::Wall;
    // --- Set when the tab is built.
    engine::Ref<engine::Button> button;
    std::map<DecorCategory, std::shared_ptr<engine::Sprite>> sprites;

    void Select();
    void UnSelect();
    // The icon's alpha (1 selected, UNSELECTED_ALPHA not).
    float iconAlpha() const;

    void Awake() override;
    void Start() override;

    static constexpr float UNSELECTED_ALPHA = 0.5f;

private:
    void SetAlpha(float alpha);
    void FindIcon();
    engine::Ref<engine::Image> _icon;
};

}  // namespace pw
