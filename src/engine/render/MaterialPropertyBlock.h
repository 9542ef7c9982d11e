#pragma once
// Per-renderer shader properties set by name ("_Load", "_HighlightColor", "_Level").
// A renderer copies the block it is given; changing the block afterwards changes
// nothing until it is set again.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// The properties our shape art understands.
inline constexpr std::string_view PROPERTY_LOAD = "_Load";                     // 0 wood .. 1 alarming red
inline constexpr std::string_view PROPERTY_HIGHLIGHT_COLOR = "_HighlightColor";  // a highlight's tint
inline constexpr std::string_view PROPERTY_LEVEL = "_Level";                   // 0 visible .. 1 dissolved
// When set, a load-painted layer shows this colour instead of its own blend.
inline constexpr std::string_view PROPERTY_LOAD_COLOR = "_LoadColor";

class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    std::optional<Color> GetColor(std::string_view name) const;
    bool HasFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const { return GetColor(name).has_value(); }
    void RemoveColor(std::string_view name);
    bool isEmpty() const { return _floats.empty() && _colors.empty(); }
    void Clear() {
        _floats.clear();
        _colors.clear();
    }

private:
    std::vector<std::pair<std::string, float>> _floats;
    std::vector<std::pair<std::string, Color>> _colors;
};

}  // namespace engine
