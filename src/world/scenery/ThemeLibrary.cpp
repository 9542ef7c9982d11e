/*
 * Turns the JSON theme files of a folder into ThemeProfile values, kept by name for levels to look
 * up. LoadFolder gathers the files in order and hands each text to Read, which starts from a
 * default profile and lays the file's fields over it with FieldReader. SpriteField and the splash
 * branch either take a path as given or build art from colours and register it under the theme's
 * resource path. Problems travel from the ContentReader of one file into the shared report, so a
 * bad field costs only itself while a bad name costs the whole theme.
 */
#include "world/scenery/ThemeLibrary.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/ContentReader.h"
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

// Reads the fields of one theme. A field it cannot use is recorded and keeps its
// default: a theme is looks only, and the rest of it still serves.
class FieldReader {
public:
    // "#RRGGBB" or "#RRGGBBAA".
    static bool ParseColor(const json& value, Color& out) {
        if (!value.is_string()) return false;
        std::string s = value.get<std::string>();
        // Seven characters are '#' and three pairs of digits; nine add a fourth pair for alpha.
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Checking every digit first means std::stoi below cannot throw, and it shuts out the
        // signs and spaces that stoi would accept. The cast matters because isxdigit is undefined
        // for negative char values.
        if (!std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return false;
        // Two hex digits become a share of 255: "80" is 128, so about 0.502.
        auto byte = [&](std::size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
        // "#FF8000" gives red 1, green 0.502, blue 0 and, with no fourth pair, alpha 1.
        out = Color(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f);
        return true;
    }

    // Writes `out` only when the colour parses, so the caller must put the default there first. A
    // missing key is no error.
    static void ColorField(const ContentObject& obj, const char* key, Color& out) {
        const json* v = obj.Find(key);
        if (!v) return;
        Color read;
        if (ParseColor(*v, read)) {
            out = read;
        } else {
            obj.Expect(key, false, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
    }

    // Both limits are allowed values. A number outside them is reported and dropped rather than
    // clamped: a gradientHeight of 80 against a limit of 60 keeps the default 14.
    static void FloatField(const ContentObject& obj, const char* key, float& out, float min, float max) {
        auto v = obj.Number(key, Need::Optional);
        if (!v) return;
        if (*v < min || *v > max) {
            obj.Expect(key, false, Str("a number from ", min, " to ", max));
            return;
        }
        out = *v;
    }

    // Follows the same rule as FloatField: absent is silent, out of range is reported, and `out`
    // changes only for a usable value.
    static void IntField(const ContentObject& obj, const char* key, int& out, int min, int max) {
        auto v = obj.Int(key, Need::Optional);
        if (!v) return;
        if (*v < min || *v > max) {
            obj.Expect(key, false, Str("a whole number from ", min, " to ", max));
            return;
        }
        out = *v;
    }

    static SplineShapeStyle Style(const ContentObject& obj) {
        SplineShapeStyle style;
        ColorField(obj, "fill", style.fill);
        ColorField(obj, "edge", style.edge);
        FloatField(obj, "edgeWidth", style.edgeWidth, 0.0f, 5.0f);
        ColorField(obj, "top", style.top);
        FloatField(obj, "topWidth", style.topWidth, 0.0f, 5.0f);
        ColorField(obj, "detail", style.detail);
        // Size and spacing have lower limits above zero, unlike the widths, where 0 is allowed.
        FloatField(obj, "detailSize", style.detailSize, 0.01f, 5.0f);
        FloatField(obj, "detailSpacing", style.detailSpacing, 0.05f, 20.0f);
        return style;
    }

    static SkyLook Sky(const ContentObject& obj) {
        SkyLook look;
        // SkyLook gives these two colours no value of its own, so they are set before the file's
        // fields are laid over them.
        look.top = Color::Hex(0x5BB8EC);
        look.horizon = Color::Hex(0xE5F7FC);
        ColorField(obj, "top", look.top);
        ColorField(obj, "horizon", look.horizon);
        FloatField(obj, "gradientHeight", look.gradientHeight, 1.0f, 60.0f);
        IntField(obj, "stars", look.stars, 0, 2000);
        ColorField(obj, "starColor", look.starColor);
        ContentObject sun = obj.Object("sun", Need::Optional);
        // The presence of the object is what turns the sun on. With only "x": -6 in it, the sun
        // stands at (-6, 9) with size 2.4 and the pale yellow set here.
        if (sun.valid()) {
            look.hasSun = true;
            look.sunColor = Color::Hex(0xFFF1B8);
            ColorField(sun, "color", look.sunColor);
            FloatField(sun, "x", look.sunPosition.x, -100.0f, 100.0f);
            FloatField(sun, "y", look.sunPosition.y, -10.0f, 60.0f);
            FloatField(sun, "size", look.sunSize, 0.1f, 20.0f);
        }
        return look;
    }

    static CityLook City(const ContentObject& obj) {
        CityLook look;
        // These three have no initialisers in CityLook; litColor, litWindows and seed do, and keep
        // them when the file is silent.
        look.far = Color::Hex(0xB5DDF0);
        look.near = Color::Hex(0x8CC3E0);
        look.windows = Color::Hex(0xD4EEF9);
        ColorField(obj, "far", look.far);
        ColorField(obj, "near", look.near);
        ColorField(obj, "windows", look.windows);
        FloatField(obj, "litWindows", look.litWindows, 0.0f, 1.0f);
        ColorField(obj, "litColor", look.litColor);
        // The upper limit is 1073741824, which still fits a 32-bit int.
        IntField(obj, "seed", look.seed, 0, 1 << 30);
        return look;
    }

    static CloudLook Cloud(const ContentObject& obj) {
        using S = CloudLook::Shape;
        CloudLook look;
        ColorField(obj, "color", look.color);
        ColorField(obj, "shade", look.shade);
        // An absent shape yields no choice, and value_or then keeps the struct's Puffy.
        look.shape = obj.Choice<S>("shape", {{"puffy", S::Puffy}, {"long", S::Long}, {"small", S::Small}},
                                   Need::Optional)
                         .value_or(look.shape);
        return look;
    }
};

// A sprite named by path, or made from the object's colours and registered;
// `path` is the field's place in the file.
std::shared_ptr<engine::Sprite> SpriteField(ContentReader& reader, const json& value, const std::string& path,
                                            const std::string& resource,
                                            const std::function<engine::ShapeArt(const ContentObject&)>& make) {
    // A string names a sprite that already exists, so nothing is drawn or registered for it. When
    // it cannot be loaded the error is recorded and null goes back to the caller.
    if (value.is_string()) {
        auto sprite = engine::Sprite::Load(value.get<std::string>());
        if (!sprite) reader.Error(path, Str("names the missing sprite \"", value.get<std::string>(), "\""));
        return sprite;
    }
    if (!value.is_object()) {
        reader.Error(path, "expected a sprite path or an object of colours, got " + ContentReader::Quote(value));
        return nullptr;
    }
    // The object is wrapped with its own path, so a bad colour inside it is reported at its place
    // in the file. `make` decides which art is drawn from those fields.
    auto sprite = engine::Sprite::FromShape(resource, make(ContentObject(reader, &value, path)));
    engine::Sprite::Register(resource, sprite);
    return sprite;
}

}  // namespace

std::string ThemeLibrary::ResourcePath(const std::string& theme, const std::string& part) {
    return "Themes/" + theme + "/" + part;
}

std::string ThemeLibrary::DefaultFolder() { return engine::Sprite::root() + "/" + FOLDER; }

// Only unparsable text, an invalid root or an unusable name ends the read early. After the name is
// accepted, each problem is recorded in `reader` and the theme is still returned.
std::optional<ThemeProfile> ThemeLibrary::Read(const std::string& text, ContentReader& reader) {
    auto doc = reader.Parse(text);
    if (!doc) return std::nullopt;
    ContentObject file = reader.Root(*doc);
    if (!file.valid()) return std::nullopt;
    auto name = file.Name("name", "a theme name");
    if (!name) return std::nullopt;
    // The name becomes part of resource paths, so it stays a plain word.
    if (!std::all_of(name->begin(), name->end(), [](char c) {
            // The cast keeps isalnum defined for bytes of non-ASCII text, which may be negative as
            // plain char.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
        })) {
        file.Expect("name", false, "a name of letters, digits, '_' and '-'");
        return std::nullopt;
    }
    ThemeProfile theme;
    theme.name = *name;

    FieldReader::ColorField(file, "skyColor", theme.skyColor);
    if (const json* v = file.Find("background")) {
        // The sprite may be null after an error; the profile then simply has no background.
        theme.background = SpriteField(reader, *v, "background", ResourcePath(*name, "Background"),
                                       [](const ContentObject& o) { return ThemeArt::Sky(FieldReader::Sky(o)); });
    }
    if (const json* v = file.Find("cityBackground")) {
        theme.cityBackground = SpriteField(reader, *v, "cityBackground", ResourcePath(*name, "City"),
                                           [](const ContentObject& o) { return ThemeArt::City(FieldReader::City(o)); });
    }
    ContentObject water = file.Object("waterMaterial", Need::Optional);
    if (water.valid()) {
        // A reference into the profile, which already holds the palette's water, so each field
        // read lands there directly and the others stay.
        WaterLook& look = theme.waterMaterial;
        FieldReader::ColorField(water, "surface", look.surfaceColor);
        FieldReader::ColorField(water, "deep", look.deepColor);
        FieldReader::ColorField(water, "foam", look.foamColor);
        FieldReader::FloatField(water, "waveHeight", look.waveHeight, 0.0f, 2.0f);
        // The wave length must stay above zero, while height and speed may be 0 for flat or still
        // water.
        FieldReader::FloatField(water, "waveLength", look.waveLength, 0.1f, 50.0f);
        FieldReader::FloatField(water, "waveSpeed", look.waveSpeed, 0.0f, 10.0f);
    }
    if (const json* v = file.Find("waterSplash")) {
        if (v->is_string()) {
            // The path is stored as written; this step does not look the template up.
            theme.waterSplash = v->get<std::string>();
        } else if (v->is_object()) {
            ContentObject colours(reader, v, file.PathOf("waterSplash"));
            SplashLook look{Color::Hex(0xD8F4FF), Color::Hex(0x3BA7E0)};
            FieldReader::ColorField(colours, "drops", look.drops);
            FieldReader::ColorField(colours, "spray", look.spray);
            theme.waterSplash = ResourcePath(*name, "Water_Splash");
            // The builder captures the colours by value because it can run long after Read and its
            // locals are gone.
            engine::Templates::Register(theme.waterSplash,
                                        [look](engine::GameObject& root) {
                // Two theme colours fill four places: the drops colour returns at 0.95 alpha, and
                // the spray colour is used twice.
                WaterTemplates::BuildSplash(root, {look.drops, look.spray, look.drops.WithAlpha(0.95f), look.spray});
            });
        } else {
            file.Expect("waterSplash", false, "a template path or an object of colours");
        }
    }
    ContentList clouds = file.List("clouds", Need::Optional);
    for (std::size_t i = 0; i < clouds.size(); ++i) {
        auto sprite = SpriteField(reader, clouds[i], clouds.PathOf(i),
                                  ResourcePath(*name, Str("Cloud", i + 1)),
                                  [](const ContentObject& o) { return ThemeArt::Cloud(FieldReader::Cloud(o)); });
        // A failed cloud is dropped, so the list holds no null. The others keep their numbers: if
        // the second of three fails, Cloud1 and Cloud3 remain.
        if (sprite) theme.clouds.push_back(std::move(sprite));
    }
    ContentObject terrain = file.Object("islandTerrain", Need::Optional);
    if (terrain.valid()) theme.islandTerrain = FieldReader::Style(terrain);
    ContentObject pattern = file.Object("islandPattern", Need::Optional);
    if (pattern.valid()) theme.islandPattern = FieldReader::Style(pattern);
    return theme;
}

// The database is not needed, since a theme refers to no other content here. The bool result is
// dropped because the report already carries the failure.
void ThemeLibrary::Load(const std::string& assetsDir, const ContentDatabase&, ContentReport& report) {
    LoadFolder((std::filesystem::path(assetsDir) / FOLDER).string(), report);
}

bool ThemeLibrary::LoadFolder(const std::string& folder) {
    ContentReport report;
    bool any = LoadFolder(folder, report);
    report.Log();
    return any;
}

bool ThemeLibrary::LoadFolder(const std::string& folder, ContentReport& report) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code forms report a missing or unreadable folder through `ec` instead of throwing.
    // The extension test is exact, so "day.JSON" is not picked up.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    // Checked before any file is opened, so a listing that breaks off midway loads nothing rather
    // than a part of the themes.
    if (ec) {
        report.Add({folder, "", "cannot be read: " + ec.message()});
        return false;
    }
    // Directory order is unspecified; sorting gives the same order of loading and of reported
    // problems on each run.
    std::sort(files.begin(), files.end());
    int read = 0;
    for (const auto& path : files) {
        const std::string stem = path.stem().string();
        // Recorded before the file is opened, so Knows answers true even for a theme that is then
        // left out.
        _files.insert(stem);
        ContentReader reader(path.string());
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::optional<ThemeProfile> theme;
        // This catches a file that did not open. An empty file passes here and is left to the
        // parser in Read.
        if (!in) {
            reader.Error("", "cannot be read");
        } else {
            theme = Read(text.str(), reader);
        }
        // Levels name a theme by its file, so the two names are one.
        if (theme && theme->name != stem) {
            // For example, day.json holding "night" is refused; the reset below sends it down the
            // same path as an unreadable theme.
            reader.Error("name", Str("expected \"", stem, "\" (the file's name), got \"", theme->name, "\""));
            theme.reset();
        }
        // Done for accepted themes too, since they may carry field errors.
        reader.AddTo(report);
        if (!theme) {
            Log::Warning(Str(path.string(), ": the theme is left out; levels that name it are drawn in the default look"));
            continue;
        }
        Add(std::move(*theme));
        ++read;
    }
    // Counts this call only, so themes added earlier do not hide a folder without a usable file.
    if (read == 0) report.Add({folder, "", "no theme could be read"});
    return read > 0;
}

void ThemeLibrary::Add(ThemeProfile theme) {
    // The key is copied first because moving the theme takes its name along.
    std::string name = theme.name;
    _themes[name] = std::move(theme);
}

// The pointer leads into the map. Adding other themes leaves it valid, but adding one of the same
// name overwrites what it points to.
const ThemeProfile* ThemeLibrary::Find(const std::string& name) const {
    auto it = _themes.find(name);
    return it == _themes.end() ? nullptr : &it->second;
}

// Returns a copy, so later changes to the library do not reach the caller.
ThemeProfile ThemeLibrary::Get(const std::string& name) const {
    if (const ThemeProfile* theme = Find(name)) return *theme;
    if (const ThemeProfile* theme = Find(DEFAULT_THEME)) {
        Log::Warning(Str("Themes: no theme '", name, "'; using '", DEFAULT_THEME, "'"));
        return *theme;
    }
    if (!_themes.empty()) {
        // The map is ordered by name: with "night" and "snow" loaded and no "day", a request for
        // "dusk" gets "night".
        Log::Warning(Str("Themes: no theme '", name, "'; using '", _themes.begin()->first, "'"));
        return _themes.begin()->second;
    }
    Log::Warning(Str("Themes: no theme '", name, "' and none loaded; using plain looks"));
    ThemeProfile plain;
    // The plain profile carries the requested name, although no such theme was loaded.
    plain.name = name;
    return plain;
}

std::vector<std::string> ThemeLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, theme] : _themes) out.push_back(name);
    return out;
}

}  // namespace pw
