#pragma once
// Named sorting layers, drawn back to front in the order they are listed.
// By default: "Background", "Default", "Foreground", "Effects". A game lists its
// own with SetLayers; "Default" is always present (added at the front if missing).
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // Position of the layer relative to "Default" (negative = behind it). An unknown
    // name counts as "Default", with one warning per name.
    static int NameToValue(std::string_view name);
    static bool Exists(std::string_view name);
    static void SetLayers(std::vector<std::string> backToFront);
    static const std::vector<std::string>& layers();
    // Changes with every SetLayers, so cached values know when to look again.
    static unsigned version();
};

}  // namespace engine
