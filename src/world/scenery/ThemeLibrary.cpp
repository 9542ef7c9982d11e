#include "world/scenery/ThemeLibrary.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "world/scenery/ThemeArt.h"
#include "world/water/WaterTemplates.h"

namespace pw {

using engine::Color;
using engine::Log;
using engine::Str;
using json = nlohmann::json;

namespace {

// Reads the fields of one theme file, warning about each one it cannot use.
class FieldReader {
public:
    explicit FieldReader(std::string file) : _file(std::move(file)) {}

    void Warn(const std::string& field, const std::string& what) const {
        Log::Warning(Str("Theme '", _file, "': field '", field, "' ", what, "; its default is kept"));
    }

    // "#RRGGBB" or "#RRGGBBAA".
    bool ParseColor(const json& value, Color& out) const {
        if (!value.is_string()) return false;
        std::string s = value.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        if (!std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return false;
        auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        return true;
    }

    static std::string Name(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    void ColorField(const json& obj, const std::string& key, const std::string& path, Color& out) const {
        if (!obj.contains(key)) return;
        if (!ParseColor(obj[key], out)) Warn(Name(path, key), "is not a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }

    void FloatField(const json& obj, const std::string& key, const std::string& path, float& out, float min,
                    float max) const {
        if (!obj.contains(key)) return;
        const json& v = obj[key];
        if (!v.is_number() || v.get<double>() < min || v.get<double>() > max) {
            Warn(Name(path, key), Str("is not a number from ", min, " to ", max));
            return;
        }
        out = v.get<float>();
    }

    void IntField(const json& obj, const std::string& key, const std::string& path, int& out, int min, int max) const {
        if (!obj.contains(key)) return;
        const json& v = obj[key];
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max) {
            Warn(Name(path, key), Str("is not a whole number from ", min, " to ", max));
            return;
        }
        out = v.get<int>();
    }

    SplineShapeStyle Style(const json& obj, const std::string& path) const {
        SplineShapeStyle style;
        if (!obj.is_object()) {
            Warn(path, "is not an object");
            return style;
        }
        ColorField(obj, "fill", path, style.fill);
        ColorField(obj, "edge", path, style.edge);
        FloatField(obj, "edgeWidth", path, style.edgeWidth, 0.0f, 5.0f);
        ColorField(obj, "top", path, style.top);
        FloatField(obj, "topWidth", path, style.topWidth, 0.0f, 5.0f);
        ColorField(obj, "detail", path, style.detail);
        FloatField(obj, "detailSize", path, style.detailSize, 0.01f, 5.0f);
        FloatField(obj, "detailSpacing", path, style.detailSpacing, 0.05f, 20.0f);
        return style;
    }

    SkyLook Sky(const json& obj) const {
        SkyLook look;
        look.top = Color::Hex(0x5BB8EC);
        look.horizon = Color::Hex(0xE5F7FC);
        ColorField(obj, "top", "background", look.top);
        ColorField(obj, "horizon", "background", look.horizon);
        FloatField(obj, "gradientHeight", "background", look.gradientHeight, 1.0f, 60.0f);
        IntField(obj, "stars", "background", look.stars, 0, 2000);
        ColorField(obj, "starColor", "background", look.starColor);
        if (obj.contains("sun")) {
            const json& sun = obj["sun"];
            if (!sun.is_object()) {
                Warn("background.sun", "is not an object");
            } else {
                look.hasSun = true;
                look.sunColor = Color::Hex(0xFFF1B8);
                ColorField(sun, "color", "background.sun", look.sunColor);
                FloatField(sun, "x", "background.sun", look.sunPosition.x, -100.0f, 100.0f);
                FloatField(sun, "y", "background.sun", look.sunPosition.y, -10.0f, 60.0f);
                FloatField(sun, "size", "background.sun", look.sunSize, 0.1f, 20.0f);
            }
        }
        return look;
    }

    CityLook City(const json& obj) const {
        CityLook look;
        look.far = Color::Hex(0xB5DDF0);
        look.near = Color::Hex(0x8CC3E0);
        look.windows = Color::Hex(0xD4EEF9);
        ColorField(obj, "far", "cityBackground", look.far);
        ColorField(obj, "near", "cityBackground", look.near);
        ColorField(obj, "windows", "cityBackground", look.windows);
        FloatField(obj, "litWindows", "cityBackground", look.litWindows, 0.0f, 1.0f);
        ColorField(obj, "litColor", "cityBackground", look.litColor);
        IntField(obj, "seed", "cityBackground", look.seed, 0, 1 << 30);
        return look;
    }

    CloudLook Cloud(const json& obj, const std::string& path) const {
        CloudLook look;
        ColorField(obj, "color", path, look.color);
        ColorField(obj, "shade", path, look.shade);
        if (obj.contains("shape")) {
            const json& s = obj["shape"];
            std::string name = s.is_string() ? s.get<std::string>() : "";
            if (name == "puffy") {
                look.shape = CloudLook::Shape::Puffy;
            } else if (name == "long") {
                look.shape = CloudLook::Shape::Long;
            } else if (name == "small") {
                look.shape = CloudLook::Shape::Small;
            } else {
                Warn(Name(path, "shape"), "is not one of \"puffy\", \"long\", \"small\"");
            }
        }
        return look;
    }

    const std::string& file() const { return _file; }

private:
    std::string _file;
};

// A sprite named by path, or made from the object's colours and registered.
std::shared_ptr<engine::Sprite> SpriteField(const FieldReader& reader, const json& value, const std::string& field,
                                            const std::string& resource, const std::function<engine::ShapeArt()>& make) {
    if (value.is_string()) {
        auto sprite = engine::Sprite::Load(value.get<std::string>());
        if (!sprite) reader.Warn(field, Str("names the missing sprite \"", value.get<std::string>(), "\""));
        return sprite;
    }
    if (!value.is_object()) {
        reader.Warn(field, "is neither a sprite path nor an object of colours");
        return nullptr;
    }
    auto sprite = engine::Sprite::FromShape(resource, make());
    engine::Sprite::Register(resource, sprite);
    return sprite;
}

}  // namespace

std::string ThemeLibrary::ResourcePath(const std::string& theme, const std::string& part) {
    return "Themes/" + theme + "/" + part;
}

std::string ThemeLibrary::DefaultFolder() { return engine::Sprite::root() + "/themes"; }

bool ThemeLibrary::Read(const std::string& text, const std::string& file, ThemeProfile& out) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error(Str("Theme '", file, "': not a JSON object"));
        return false;
    }
    if (!doc.contains("name") || !doc["name"].is_string() || doc["name"].get<std::string>().empty()) {
        Log::Error(Str("Theme '", file, "': field 'name' is missing or not a text"));
        return false;
    }
    FieldReader reader(file);
    ThemeProfile theme;
    theme.name = doc["name"].get<std::string>();
    // The name becomes part of resource paths, so it stays a plain word.
    if (!std::all_of(theme.name.begin(), theme.name.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        })) {
        Log::Error(Str("Theme '", file, "': field 'name' may hold only letters, digits, '_' and '-'"));
        return false;
    }
    const std::string& name = theme.name;

    reader.ColorField(doc, "skyColor", "", theme.skyColor);
    if (doc.contains("background")) {
        const json& v = doc["background"];
        theme.background = SpriteField(reader, v, "background", ResourcePath(name, "Background"),
                                       [&] { return ThemeArt::Sky(reader.Sky(v)); });
    }
    if (doc.contains("cityBackground")) {
        const json& v = doc["cityBackground"];
        theme.cityBackground = SpriteField(reader, v, "cityBackground", ResourcePath(name, "City"),
                                           [&] { return ThemeArt::City(reader.City(v)); });
    }
    if (doc.contains("waterMaterial")) {
        const json& w = doc["waterMaterial"];
        if (!w.is_object()) {
            reader.Warn("waterMaterial", "is not an object");
        } else {
            WaterLook& look = theme.waterMaterial;
            reader.ColorField(w, "surface", "waterMaterial", look.surfaceColor);
            reader.ColorField(w, "deep", "waterMaterial", look.deepColor);
            reader.ColorField(w, "foam", "waterMaterial", look.foamColor);
            reader.FloatField(w, "waveHeight", "waterMaterial", look.waveHeight, 0.0f, 2.0f);
            reader.FloatField(w, "waveLength", "waterMaterial", look.waveLength, 0.1f, 50.0f);
            reader.FloatField(w, "waveSpeed", "waterMaterial", look.waveSpeed, 0.0f, 10.0f);
        }
    }
    if (doc.contains("waterSplash")) {
        const json& v = doc["waterSplash"];
        if (v.is_string()) {
            theme.waterSplash = v.get<std::string>();
        } else if (v.is_object()) {
            SplashLook look{Color::Hex(0xD8F4FF), Color::Hex(0x3BA7E0)};
            reader.ColorField(v, "drops", "waterSplash", look.drops);
            reader.ColorField(v, "spray", "waterSplash", look.spray);
            theme.waterSplash = ResourcePath(name, "Water_Splash");
            engine::Templates::Register(theme.waterSplash,
                                        [look](engine::GameObject& root) {
                WaterTemplates::BuildSplash(root, {look.drops, look.spray, look.drops.WithAlpha(0.95f), look.spray});
            });
        } else {
            reader.Warn("waterSplash", "is neither a template path nor an object of colours");
        }
    }
    if (doc.contains("clouds")) {
        const json& list = doc["clouds"];
        if (!list.is_array()) {
            reader.Warn("clouds", "is not a list");
        } else {
            for (std::size_t i = 0; i < list.size(); ++i) {
                std::string field = Str("clouds[", i, "]");
                const json& v = list[i];
                auto sprite = SpriteField(reader, v, field, ResourcePath(name, Str("Cloud", i + 1)),
                                          [&] { return ThemeArt::Cloud(reader.Cloud(v, field)); });
                if (sprite) theme.clouds.push_back(std::move(sprite));
            }
        }
    }
    if (doc.contains("islandTerrain")) theme.islandTerrain = reader.Style(doc["islandTerrain"], "islandTerrain");
    if (doc.contains("islandPattern")) theme.islandPattern = reader.Style(doc["islandPattern"], "islandPattern");

    out = std::move(theme);
    return true;
}

bool ThemeLibrary::LoadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec) {
        Log::Error(Str("Themes: cannot read the folder '", folder, "': ", ec.message()));
        return false;
    }
    std::sort(files.begin(), files.end());
    int read = 0;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        if (!in) {
            Log::Error(Str("Theme '", path.string(), "': cannot be read"));
            continue;
        }
        ThemeProfile theme;
        if (!Read(text.str(), path.filename().string(), theme)) continue;
        if (_themes.count(theme.name))
            Log::Warning(Str("Theme '", path.filename().string(), "': the name '", theme.name,
                             "' is taken; this file replaces it"));
        Add(std::move(theme));
        ++read;
    }
    if (read == 0) Log::Error(Str("Themes: no theme could be read from '", folder, "'"));
    return read > 0;
}

void ThemeLibrary::Add(ThemeProfile theme) {
    std::string name = theme.name;
    _themes[name] = std::move(theme);
}

const ThemeProfile* ThemeLibrary::Find(const std::string& name) const {
    auto it = _themes.find(name);
    return it == _themes.end() ? nullptr : &it->second;
}

ThemeProfile ThemeLibrary::Get(const std::string& name) const {
    if (const ThemeProfile* theme = Find(name)) return *theme;
    if (const ThemeProfile* theme = Find(DEFAULT_THEME)) {
        Log::Warning(Str("Themes: no theme '", name, "'; using '", DEFAULT_THEME, "'"));
        return *theme;
    }
    if (!_themes.empty()) {
        Log::Warning(Str("Themes: no theme '", name, "'; using '", _themes.begin()->first, "'"));
        return _themes.begin()->second;
    }
    Log::Warning(Str("Themes: no theme '", name, "' and none loaded; using plain looks"));
    ThemeProfile plain;
    plain.name = name;
    return plain;
}

std::vector<std::string> ThemeLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, theme] : _themes) out.push_back(name);
    return out;
}

}  // namespace pw
