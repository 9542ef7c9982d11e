// The window on a desktop: the portrait view letterboxed in a window of any
// shape with the pointer landing where it points, the back key, and the window's
// place kept as a line of text between runs.
#include <gtest/gtest.h>

#include "engine/backend/Letterbox.h"
#include "engine/backend/WindowPlace.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Letterbox;
using engine::Vector2;

// These tests fit a 1080 by 1920 view into desktop windows, store a window's place as text and
// send the back key. Letterbox::Fit takes the output size in pixels and the window size in points
// and gives the view's rectangle in output pixels. WindowToGame and FingerToGame turn pointer
// positions into pixels measured from that rectangle's top-left corner, and Contains takes such a
// converted point, not a raw window point. The back key test needs a live Runtime, since the
// request to quit is read from it.
TEST(WindowFitTest, TheViewKeepsItsShapeCentredAndAPointerLandsOnTheSameSpotOfIt) {
    struct Case {
        const char* name;
        int outW, outH, winW, winH;
        int x, y, width, height;  // the view in output pixels
    };
    // The tighter side sets the scale and the rest is split evenly. At 1280 x 1024 the height
    // limits: 1024 * 1080 / 1920 = 576 wide, leaving (1280 - 576) / 2 = 352 on the left.
    const Case cases[] = {
        {"the reference shape", 540, 960, 540, 960, 0, 0, 540, 960},
        {"wider: bars left and right", 1280, 1024, 1280, 1024, 352, 0, 576, 1024},
        {"taller: bars above and below", 540, 1200, 540, 1200, 0, 120, 540, 960},
        {"a high-density display: two pixels a point", 1080, 2400, 540, 1200, 0, 240, 1080, 1920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Letterbox box = Letterbox::Fit(c.outW, c.outH, c.winW, c.winH, 1080, 1920);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
        // The view's centre and its top-left corner, pointed at in window points.
        const float ppx = static_cast<float>(c.outW) / static_cast<float>(c.winW);
        const float ppy = static_cast<float>(c.outH) / static_cast<float>(c.winH);
        // Output pixels are divided by the pixels per point to get what a pointer would report. In
        // the high-density case the centre (540, 1200) becomes the point (270, 600), and
        // WindowToGame must give back (540, 960).
        const Vector2 centre{(static_cast<float>(c.x) + c.width * 0.5f) / ppx, (static_cast<float>(c.y) + c.height * 0.5f) / ppy};
        const Vector2 atCentre = box.WindowToGame(centre);
        EXPECT_FLOAT_EQ(atCentre.x, c.width * 0.5f);
        EXPECT_FLOAT_EQ(atCentre.y, c.height * 0.5f);
        const Vector2 corner = box.WindowToGame({static_cast<float>(c.x) / ppx, static_cast<float>(c.y) / ppy});
        EXPECT_FLOAT_EQ(corner.x, 0.0f);
        EXPECT_FLOAT_EQ(corner.y, 0.0f);
        EXPECT_TRUE(box.Contains(atCentre));
        // A finger in the middle of the output is the view's centre too.
        const Vector2 finger = box.FingerToGame({0.5f, 0.5f}, c.outW, c.outH);
        // Finger positions are fractions of the whole output, bars included: 0.5 * 1280 - 352 =
        // 288, half of the 576 wide view. Half a pixel of rounding is allowed.
        EXPECT_NEAR(finger.x, c.width * 0.5f, 0.5f);
        EXPECT_NEAR(finger.y, c.height * 0.5f, 0.5f);
    }
}

TEST(WindowFitTest, APointOnTheBarsIsOffTheView) {
    const Letterbox box = Letterbox::Fit(1280, 1024, 1280, 1024, 1080, 1920);
    // The conversion does not clamp to the view: 100 - 352 gives -252, which is how Contains can
    // tell the bar from the edge.
    EXPECT_FALSE(box.Contains(box.WindowToGame({100.0f, 500.0f}))) << "left bar";
    EXPECT_FALSE(box.Contains(box.WindowToGame({1200.0f, 500.0f}))) << "right bar";
    EXPECT_TRUE(box.Contains(box.WindowToGame({353.0f, 1.0f})));
    // 928 - 352 = 576 equals the width, so the right edge is exclusive and the last column inside
    // is 575.
    EXPECT_FALSE(box.Contains(box.WindowToGame({928.0f, 500.0f}))) << "the first column past the view";
}

TEST(WindowFitTest, TheWindowPlaceReadsBackWhatItWroteAndRejectsAnythingElse) {
    // A negative x is a valid place, so reading must not take the sign for an error.
    const engine::WindowPlace place{-40, 25, 600, 1000, true};
    const auto back = engine::WindowPlace::FromText(place.ToText());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 25);
    EXPECT_EQ(back->width, 600);
    EXPECT_EQ(back->height, 1000);
    EXPECT_TRUE(back->fullscreen);
    // In turn: no text, too few fields, a trailing word, no numbers, a flag other than 0 or 1, a
    // width too small, a height too large and an x out of range. One bad field rejects the whole
    // line.
    for (const char* bad : {"", "10 10 600", "10 10 600 1000 1 extra", "a b c d e", "10 10 600 1000 2",
                            "10 10 100 1000 0", "10 10 600 99999 0", "999999 10 600 1000 0"}) {
        EXPECT_FALSE(engine::WindowPlace::FromText(bad)) << "'" << bad << "'";
    }
}

TEST(WindowFitTest, TheBackKeyGoesToItsListenersAndQuitsOnlyWhenNobodyListens) {
    engine::Runtime rt;
    int heard = 0;
    const auto handle = engine::Application::backPressed().Add([&] { ++heard; });
    engine::Application::NotifyBack();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(rt.quitRequested());
    // The handle from Add identifies the listener to remove. With the list empty again, the same
    // call now asks the runtime to quit.
    engine::Application::backPressed().Remove(handle);
    engine::Application::NotifyBack();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(rt.quitRequested());
}

}  // namespace
