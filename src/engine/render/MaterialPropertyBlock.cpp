/*
 * Keeps named floats and colours in two separate lists that are searched linearly by name. The
 * setters overwrite an existing entry before they append, so a name occurs at most once per list;
 * the lookups and RemoveColor rely on that when they stop at the first match.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    for (auto& [n, v] : _floats) {
        if (n == name) {
            v = value;
            return;
        }
    }
    _floats.emplace_back(std::string(name), value);
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    for (auto& [n, v] : _colors) {
        if (n == name) {
            v = value;
            return;
        }
    }
    _colors.emplace_back(std::string(name), value);
}

// A stored value equal to the fallback looks the same as a missing one; HasFloat tells them apart.
float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    for (const auto& [n, v] : _floats) {
        if (n == name) return v;
    }
    return fallback;
}

bool MaterialPropertyBlock::HasFloat(std::string_view name) const {
    for (const auto& [n, v] : _floats) {
        if (n == name) return true;
    }
    return false;
}

// An absent name leaves the block unchanged.
void MaterialPropertyBlock::RemoveColor(std::string_view name) {
    for (auto it = _colors.begin(); it != _colors.end(); ++it) {
        if (it->first == name) {
            _colors.erase(it);
            return;
        }
    }
}

std::optional<Color> MaterialPropertyBlock::GetColor(std::string_view name) const {
    for (const auto& [n, v] : _colors) {
        if (n == name) return v;
    }
    return std::nullopt;
}

}  // namespace engine
