// The content reader: typed fields with their ranges, each problem recorded with
// the file and the JSON path, and reading going on past a problem.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ContentReader.h"

namespace {

using nlohmann::json;
using pw::ContentObject;
using pw::ContentReader;
using pw::Need;

// The lines keep the order in which the problems were recorded, so comparing the whole list also
// catches a missing, extra or misplaced one.
std::vector<std::string> Lines(const ContentReader& reader) {
    std::vector<std::string> out;
    for (const auto& e : reader.errors()) out.push_back(e.Line());
    return out;
}

TEST(ContentReaderTest, ReadsAPieceOfContentAndListsEveryProblemWithItsPath) {
    // A catalogue entry with two faults and an optional field left out.
    ContentReader reader("assets/pieces/pieces.json");
    auto root = reader.Parse(R"({"pieces": [{"id": "plank", "mass": "heavy", "hinge": [0, 0]},
                                            {"id": "", "mass": 2, "hinge": [1]}]})");
    ASSERT_TRUE(root);
    pw::ContentList pieces = reader.Root(*root).List("pieces");
    ASSERT_EQ(pieces.size(), 2u);
    std::vector<float> masses;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ContentObject piece = pieces.Object(i);
        piece.Name("id", "a piece id");
        // Number gives no value for "heavy", and -1 marks that in the list. The second piece still
        // gives 2, which shows that the first fault did not stop the reading.
        masses.push_back(piece.Number("mass").value_or(-1.0f));
        piece.Point("hinge");
        // Neither piece has this field. Since it has a default, its absence adds no line to the
        // problems expected below.
        EXPECT_FALSE(piece.Bool("isRoad", false)) << "an optional field gives its default";
    }
    EXPECT_EQ(masses, (std::vector<float>{-1.0f, 2.0f})) << "reading goes on past a problem";
    // The lines follow the order of reading: piece by piece, and within a piece id, mass, then
    // hinge.
    EXPECT_EQ(Lines(reader), (std::vector<std::string>{
                                 "assets/pieces/pieces.json: pieces[0].mass: expected a number, got \"heavy\"",
                                 "assets/pieces/pieces.json: pieces[1].id: expected a piece id, got \"\"",
                                 "assets/pieces/pieces.json: pieces[1].hinge: expected [x, y], got [1]",
                             }));
}

// Each case reads one small object through its own function. What the function reads is thrown
// away; only the recorded problems are compared.
struct FieldCase {
    const char* name;
    const char* object;  // the JSON object read
    std::function<void(const ContentObject&)> read;
    const char* line;  // the one problem expected, after "f.json: "; empty for none
};

// GoogleTest finds this function through the namespace of FieldCase and prints the case name.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class FieldKindTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(FieldKindTest, RecordsTheOneProblemOfTheField) {
    ContentReader reader("f.json");
    auto root = reader.Parse(GetParam().object);
    ASSERT_TRUE(root);
    // "at" becomes the start of each path, which is why the expected lines read at.width and not
    // width.
    GetParam().read(reader.Object(*root, "at"));
    std::vector<std::string> expected;
    // The first character tells whether a problem is expected. An empty line leaves the list
    // empty, so the case then demands that nothing is recorded.
    if (*GetParam().line) expected.push_back(std::string("f.json: ") + GetParam().line);
    EXPECT_EQ(Lines(reader), expected);
}

enum class Side { Left, Right };

// Some cases mark less obvious rules. A default excuses a missing field but not one of the wrong
// type: Number("n", 0.0f) still refuses the text "1". 9000000000 is whole but exceeds the largest
// 32-bit int, 2147483647. In Range, Number accepts -2 and the problem comes from Expect alone. A
// long value is cut and ends in dots. The function at the end supplies the test names, so case
// names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FieldKindTest,
    ::testing::Values(
        FieldCase{"RequiredMissing", "{}", [](const ContentObject& o) { o.Int("width"); }, "at.width: missing"},
        FieldCase{"OptionalMissing", "{}", [](const ContentObject& o) { o.Int("width", 3); }, ""},
        FieldCase{"WholeNumber", R"({"w": 1.5})", [](const ContentObject& o) { o.Int("w"); },
                  "at.w: expected a whole number, got 1.5"},
        FieldCase{"WholeNumberTooLarge", R"({"w": 9000000000})", [](const ContentObject& o) { o.Int("w"); },
                  "at.w: expected a whole number, got 9000000000"},
        FieldCase{"NumberNotText", R"({"n": "1"})", [](const ContentObject& o) { o.Number("n", 0.0f); },
                  "at.n: expected a number, got \"1\""},
        FieldCase{"NumberOutOfFloat", R"({"n": 1e300})", [](const ContentObject& o) { o.Number("n"); },
                  "at.n: expected a number from -1000000 to 1000000, got 1e+300"},
        FieldCase{"PointOutsideTheWorld", R"({"p": [0, 1e7]})", [](const ContentObject& o) { o.Point("p"); },
                  "at.p: expected [x, y] within -10000 to 10000, got [0,10000000.0]"},
        FieldCase{"ListLongerThanItsBound", R"({"l": [1, 2, 3]})",
                  [](const ContentObject& o) { o.List("l", pw::Need::Required, 2); },
                  "at.l: has 3 entries, more than the 2 allowed"},
        FieldCase{"Bool", R"({"b": 1})", [](const ContentObject& o) { o.Bool("b", false); },
                  "at.b: expected true or false, got 1"},
        FieldCase{"Cell", R"({"c": [1, -1]})", [](const ContentObject& o) { o.Cell("c"); },
                  "at.c: expected [column, row] of whole numbers >= 0, got [1,-1]"},
        FieldCase{"Choice", R"({"side": "Up"})",
                  [](const ContentObject& o) { o.Choice<Side>("side", {{"Left", Side::Left}, {"Right", Side::Right}}); },
                  "at.side: expected Left or Right, got \"Up\""},
        FieldCase{"Range", R"({"m": -2})",
                  [](const ContentObject& o) { o.Expect("m", o.Number("m").value_or(0) > 0, "a number > 0"); },
                  "at.m: expected a number > 0, got -2"},
        FieldCase{"ListOfObjects", R"({"l": [3]})", [](const ContentObject& o) { o.List("l").Object(0); },
                  "at.l[0]: expected an object, got 3"},
        FieldCase{"ObjectExpected", R"({"o": []})", [](const ContentObject& o) { o.Object("o", Need::Optional); },
                  "at.o: expected an object, got []"},
        FieldCase{"UnknownField", R"({"colour": 1, "name": "x"})",
                  [](const ContentObject& o) { o.OnlyFields({"name"}); }, "at.colour: unknown field"},
        FieldCase{"LongValueIsCut", R"({"t": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})",
                  [](const ContentObject& o) { o.Number("t"); },
                  "at.t: expected a number, got \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentReaderTest, AFileThatIsNoJsonObjectIsOneProblemOfTheWholeFile) {
    // A hundred open brackets exceed the limit of 64 levels. They are also never closed, yet the
    // one problem expected is the depth, so that check must win over the syntax error.
    const std::string deep(100, '[');
    const std::pair<std::string, const char*> cases[] = {
        {"{ \"a\": ", "f.json: not valid JSON (at byte 8)"},
        {"[1, 2]", "f.json: expected an object, got [1,2]"},
        {deep, "f.json: nests deeper than 64 levels"},
    };
    for (const auto& [text, line] : cases) {
        ContentReader reader("f.json");
        auto root = reader.Parse(text);
        // The list [1, 2] is valid JSON, so Parse returns it, and the problem is recorded only
        // when Root asks for an object. The other two texts may give no root at all, and their
        // problem comes from Parse.
        if (root) {
            EXPECT_FALSE(reader.Root(*root).valid());
        }
        EXPECT_EQ(Lines(reader), std::vector<std::string>{line}) << text;
    }
    ContentReader missing("/nonexistent/f.json");
    // ReadFile reports a file it cannot open as a single problem without a JSON path, and returns
    // nothing.
    EXPECT_FALSE(missing.ReadFile());
    EXPECT_EQ(Lines(missing), std::vector<std::string>{"/nonexistent/f.json: cannot be read"});
}

}  // namespace
