/*
 * Holds the fixed list of clips, pairing each resource name with its expected shape and the recipe
 * that renders it. Build fills the list once, on the first call to SoundCatalogue, and no audio is
 * made until a caller invokes an entry's render function. ClipPath then maps an entry's name to a
 * file.
 */
#include "synth/SoundCatalogue.h"

#include "synth/Recipes.h"

namespace pw::synth {

namespace {

std::vector<SoundEntry> Build()
{
    const std::string base = "Bridge_Sound/";
    std::vector<SoundEntry> list;
    // `lo` and `hi` are the shortest and longest accepted lengths in seconds.
    const auto add = [&](std::string name, int channels, bool loop, double lo, double hi, std::function<AudioBuffer()> render) {
        list.push_back({base + std::move(name), channels, loop, lo, hi, std::move(render)});
    };
    add("BG", 2, true, 30.0, 60.0, RenderBackgroundMusic);
    add("click btn", 1, false, 0.03, 0.25, RenderClick);
    add("level complete", 1, false, 1.5, 3.0, RenderLevelComplete);
    add("collect coin", 1, false, 0.2, 1.0, RenderCollectCoin);
    add("collect key", 1, false, 0.4, 1.6, RenderCollectKey);
    add("drag wood", 1, false, 0.1, 0.6, RenderDragWood);
    // The number is captured by value because render runs after the loop variable is gone.
    for (int v = 1; v <= 2; ++v)
        add("drop wood " + std::to_string(v), 1, false, 0.1, 0.7, [v] { return RenderDropWood(v); });
    add("walk", 1, true, 0.5, 1.5, RenderWalk);
    for (int v = 1; v <= 2; ++v)
        add("scared stickman " + std::to_string(v), 1, false, 0.4, 1.8, [v] { return RenderScared(v); });
    for (int v = 1; v <= 2; ++v)
        add("stickman fall " + std::to_string(v), 1, false, 0.6, 2.0, [v] { return RenderFall(v); });
    add("broken bridge", 1, false, 0.6, 2.5, RenderBrokenBridge);
    add("wobbly bridge", 1, true, 1.0, 4.0, RenderWobblyBridge);
    for (int v = 1; v <= 5; ++v)
        add("pass bridge " + std::to_string(v), 1, false, 0.6, 1.5, [v] { return RenderPassBridge(v); });
    for (int v = 1; v <= 6; ++v)
        add("Fall Into Water " + std::to_string(v), 1, false, 0.5, 2.2, [v] { return RenderSplash(v); });
    return list;
}

} // namespace

const std::vector<SoundEntry>& SoundCatalogue()
{
    static const std::vector<SoundEntry> catalogue = Build();
    return catalogue;
}

std::filesystem::path ClipPath(const std::filesystem::path& root, const std::string& name)
{
    // The suffix is appended to the string, so a dot inside a name would not be taken for an
    // extension.
    return root / std::filesystem::path(name + ".wav");
}

} // namespace pw::synth
