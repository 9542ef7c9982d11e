/*
 * Fills a WaterLook from the palette, copies it onto a water renderer and compares the two;
 * ApplyTo and Matches cover the same six fields, so a new field belongs in both.
 */
#include "world/scenery/ThemeProfile.h"

#include "common/art/Palette.h"
#include "engine/render/WaterRenderer.h"

namespace pw {

WaterLook WaterLook::Default() {
    // The wave numbers come from the struct's own initialisers.
    WaterLook look;
    look.surfaceColor = Palette::WATER;
    look.deepColor = Palette::WATER_DEEP;
    look.foamColor = Palette::FOAM;
    return look;
}

void WaterLook::ApplyTo(engine::WaterRenderer& water) const {
    water.surfaceColor = surfaceColor;
    water.deepColor = deepColor;
    water.foamColor = foamColor;
    water.waveHeight = waveHeight;
    water.waveLength = waveLength;
    water.waveSpeed = waveSpeed;
}

bool WaterLook::Matches(const engine::WaterRenderer& water) const {
    // Exact float comparison suits values that ApplyTo copied unchanged.
    return water.surfaceColor == surfaceColor && water.deepColor == deepColor && water.foamColor == foamColor &&
           water.waveHeight == waveHeight && water.waveLength == waveLength && water.waveSpeed == waveSpeed;
}

}  // namespace pw
