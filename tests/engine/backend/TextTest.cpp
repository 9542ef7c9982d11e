// Text with the real fonts: measuring needs no display; the Chinese run falls back
// to the CJK face; wrapping; the rendered block is reused while the text stays.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/backend/BackendServices.h"
#include "engine/backend/Host.h"
#include "engine/backend/OffscreenRenderer.h"
#include "engine/backend/SdlTextEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

using namespace engine;

namespace {

TEST(TextEngineTest, ChineseCharactersComeFromTheFallbackFace) {
    // The real text engine is installed while this object lives, so it must exist before
    // TextEngine::Current() is asked for.
    BackendServices services;
    ASSERT_TRUE(TextEngine::installedReal());
    const TextEngine& text = TextEngine::Current();
    // A width of 0 means no wrapping, so everything stays on one line.
    TextLayout layout = text.Layout("Balloon 气球!", {FontFace::Regular, 40, 1.0f}, 0.0f);
    ASSERT_EQ(layout.lines.size(), 1u);
    const auto& runs = layout.lines[0].runs;
    // A line is split wherever the font changes: "Balloon " with its space, the two Chinese
    // characters, then "!".
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Balloon ");
    EXPECT_EQ(runs[0].font, FONT_REGULAR);
    EXPECT_EQ(runs[1].text, "气球");
    EXPECT_EQ(runs[1].font, FONT_FALLBACK);
    EXPECT_EQ(runs[2].font, FONT_REGULAR);
    // Two characters at size 40 come to about 80.
    EXPECT_NEAR(runs[1].width, 80.0f, 8.0f);  // CJK glyphs are about one em wide
    // Runs join without a gap: the second starts where the first ends.
    EXPECT_FLOAT_EQ(runs[1].x, runs[0].width);
    EXPECT_EQ(text.FontFor(U'A', FontFace::Bold), FONT_BOLD);
}

TEST(TextEngineTest, WrapsAtSpacesAndBetweenChineseCharacters) {
    BackendServices services;
    const TextEngine& text = TextEngine::Current();
    TextStyle style{FontFace::Regular, 32, 1.0f};
    // Limits are built from a measured word instead of fixed pixels, so they follow the font's
    // real widths.
    float one = text.Measure("build", style).x;
    TextLayout words = text.Layout("build a bridge that holds", style, one * 2.2f);
    EXPECT_GE(words.lines.size(), 3u);
    // The half pixel allows for rounding when widths are added up.
    for (const auto& line : words.lines) EXPECT_LE(line.width, one * 2.2f + 0.5f);
    // The space at which the line breaks is dropped, so there is none after "a".
    EXPECT_EQ(words.lines[0].runs[0].text, "build a");

    // The limit is 80: two characters of about 32 take 64 and fit, a third would need 96. Six
    // characters therefore make three lines.
    TextLayout cjk = text.Layout("气球气球气球", style, 32.0f * 2.5f);
    EXPECT_EQ(cjk.lines.size(), 3u);  // two characters a line
    TextLayout hard = text.Layout("one\ntwo", style, 0.0f);
    EXPECT_EQ(hard.lines.size(), 2u);
    EXPECT_FLOAT_EQ(hard.height, 2 * hard.lineHeight);
    // The word has no space to break at and is wider than the limit.
    TextLayout longWord = text.Layout("Supercalifragilistic", style, one);
    EXPECT_GT(longWord.lines.size(), 2u);  // broken between characters
}

TEST(TextEngineTest, UnchangedTextIsRasterisedOnce) {
    Runtime rt;
    HeadlessHost host(rt, 540, 960);
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform* rtf = UIFactory::CreateElement("Label", &canvas->transform(), {0.5f, 0.5f}, {}, {800, 200});
    Text* label = UIFactory::AddText(rtf->gameObject(), "Score 10 气球", 60, Color::black());
    OffscreenRenderer offscreen(540, 960);
    ASSERT_TRUE(offscreen.ok());
    EXPECT_EQ(&RenderSystem::Get().backend(), &RenderSystem::Get().nullBackend());  // headless frames draw nothing
    // No host frame runs in between, so the label is the same each time and its rendered block can
    // be reused.
    for (int i = 0; i < 5; ++i) offscreen.Render(RenderSystem::Get());
    // Same text, same size: one rasterisation for five frames.
    SDL_Surface* s = offscreen.surface();
    ASSERT_NE(s, nullptr);
    // New text makes the old block useless, which accounts for the second rasterisation counted at
    // the end.
    label->text = "Score 11 气球";
    offscreen.Render(RenderSystem::Get());
    label->color = Color::Hex(0xFF0000);  // a colour change needs no new block
    offscreen.Render(RenderSystem::Get());
    EXPECT_TRUE(offscreen.SavePng((std::filesystem::temp_directory_path() / "pw_text.png").string()));
    // One for "Score 10", one for "Score 11", and none for the repeats or the new colour.
    EXPECT_EQ(offscreen.textRasterizations(), 2u);
}

TEST(TextEngineTest, BestFitShrinksUntilTheTextFits) {
    BackendServices services;
    Runtime rt;
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform* box = UIFactory::CreateElement("Box", &canvas->transform(), {0.5f, 0.5f}, {}, {300, 80});
    Text* t = UIFactory::AddText(box->gameObject(), "A rather long title", 90, Color::black());
    // The title may not wrap, so it stays on one line and the box's width of 300 decides the size.
    t->horizontalOverflow = Text::HorizontalOverflow::Overflow;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 10;
    t->resizeTextMaxSize = 90;
    // The size is worked out when asked for; no frame has to run first.
    int size = t->effectiveFontSize();
    EXPECT_LT(size, 90);
    EXPECT_LE(TextEngine::Current().Measure(t->text, {FontFace::Regular, size, 1.0f}).x, 300.5f);
    // The size must also not be needlessly small. If 34 is chosen, 36 has to be too wide, which
    // leaves one size of slack.
    EXPECT_GT(TextEngine::Current().Measure(t->text, {FontFace::Regular, size + 2, 1.0f}).x, 300.0f);
}

}  // namespace
