/*
 * Builds the widget tree of the full-screen advertisement in code, so no scene or prefab asset has
 * to match it. Build works from the canvas down: backdrop, headings, card, countdown bar and close
 * button. The parts that change while an advertisement runs are stored in the network object,
 * which drives them afterwards; the rest is fixed decoration. Nothing here reacts to a press or
 * moves the countdown.
 */
#include "services/ads/AdOverlayLayout.h"

#include "common/art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "services/ads/SimulatedAdNetwork.h"

namespace pw {

using engine::UIFactory;
using engine::Vector2;

namespace {

constexpr Vector2 CENTRE{0.5f, 0.5f};

// Anchored to the centre of whatever parent is given, so one helper serves both the canvas and the
// card. Touches are ignored, and the text is returned for callers that need to change it later.
engine::Text* Label(engine::Transform* parent, const char* name, const std::string& text, Vector2 position, Vector2 size,
                    int fontSize, engine::Color color, engine::FontFace face = engine::FontFace::Regular) {
    engine::RectTransform* rect = UIFactory::CreateElement(name, parent, CENTRE, position, size);
    engine::Text* label = UIFactory::AddText(rect->gameObject(), text, fontSize, color, engine::TextAnchor::MiddleCenter, face);
    label->raycastTarget = false;
    return label;
}

engine::Image* Block(engine::Transform* parent, const char* name, Vector2 position, Vector2 size, engine::Color color) {
    engine::RectTransform* rect = UIFactory::CreateElement(name, parent, CENTRE, position, size);
    engine::Image* image = UIFactory::AddImage(rect->gameObject(), "", color, engine::Image::Type::Simple);
    image->raycastTarget = false;
    return image;
}

}  // namespace

void AdOverlayLayout::Build(engine::Transform* parent, SimulatedAdNetwork& network) {
    engine::Canvas* canvas = UIFactory::CreateCanvas("Ad Overlay", CANVAS_ORDER, parent);
    engine::Transform* root = &canvas->transform();
    // The backdrop takes every touch, so nothing under the advertisement can be pressed.
    engine::RectTransform* backdrop = UIFactory::CreateFill("Backdrop", root);
    UIFactory::AddImage(backdrop->gameObject(), "", BACKDROP, engine::Image::Type::Simple);

    Label(root, "Header", HEADER, HEADER_POSITION, HEADER_SIZE, HEADER_TEXT_SIZE, Palette::UI_TEXT_LIGHT,
          engine::FontFace::Bold);
    network.kindText = Label(root, "Kind", "", KIND_POSITION, KIND_SIZE, KIND_TEXT_SIZE, Palette::UI_GREY);

    engine::RectTransform* card = UIFactory::CreateElement("Card", root, CENTRE, CARD_POSITION, CARD_SIZE);
    UIFactory::AddImage(card->gameObject(), "", CARD)->raycastTarget = false;
    // Children of the card are placed from the card's centre, not the screen's: the title at y 320
    // on a card at y 40 lands at 360.
    engine::Transform* c = &card->transform();
    Label(c, "Title", PROMO_TITLE, PROMO_TITLE_POSITION, PROMO_TITLE_SIZE, PROMO_TITLE_TEXT_SIZE, Palette::GOLD,
          engine::FontFace::Bold);
    Label(c, "Line", PROMO_LINE, PROMO_LINE_POSITION, PROMO_LINE_SIZE, PROMO_LINE_TEXT_SIZE, Palette::UI_TEXT_LIGHT);
    const engine::Color colours[] = {Palette::BALLOON, Palette::GEM, Palette::GOLD, Palette::UI_GREEN, Palette::PORTAL_A};
    for (int i = 0; i < TOWER_BLOCKS; ++i) {
        // Sideways shift: the sign alternates with i and the size follows i % 3, so the five
        // blocks sit at x 0, 18, -36, 0 and 18.
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * TOWER_STAGGER * static_cast<float>(i % 3) / 2.0f;
        // Each step up is one block height, so the blocks touch: centres at y -300, -210, -120,
        // -30 and 60.
        const Vector2 at{TOWER_BASE.x + x, TOWER_BASE.y + BLOCK_SIZE.y * static_cast<float>(i)};
        // The 5 is the length of `colours`; change both together, or the index can run past the
        // array.
        Block(c, "Block", at, BLOCK_SIZE, colours[i % 5]);
    }
    engine::RectTransform* call = UIFactory::CreateElement("Call", c, CENTRE, CALL_POSITION, CALL_SIZE);
    UIFactory::AddImage(call->gameObject(), "", Palette::UI_GREEN)->raycastTarget = false;
    Label(&call->transform(), "Label", PROMO_CALL, {0.0f, 0.0f}, CALL_SIZE, CALL_TEXT_SIZE, Palette::UI_TEXT_LIGHT,
          engine::FontFace::Bold);

    network.countdownText =
        Label(root, "Countdown", "", COUNTDOWN_POSITION, COUNTDOWN_SIZE, COUNTDOWN_TEXT_SIZE, Palette::UI_TEXT_LIGHT);
    Block(root, "Bar", BAR_POSITION, BAR_SIZE, BAR_BACK);
    engine::Image* fill = Block(root, "Bar Fill", BAR_POSITION, BAR_SIZE, Palette::UI_ORANGE);
    // Block made this a Simple image; as a Filled one its visible width follows the fill amount,
    // here starting empty over a back of the same size.
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    network.progressFill = fill;

    engine::Button* close =
        UIFactory::CreateButton(root, CLOSE, CLOSE_ANCHOR, CLOSE_POSITION, CLOSE_SIZE, Palette::UI_GREY);
    network.closeButton = close;
    network.overlay = &canvas->gameObject();
    // Hidden last, once each part is in place and the network holds what it needs to show it.
    canvas->gameObject().SetActive(false);
}

}  // namespace pw
