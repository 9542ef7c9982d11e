#include "JsonMutator.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/JsonLimits.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzz {
namespace {

using Json = nlohmann::json;

// Stands for a number JSON cannot spell; replaced by its text after dumping.
constexpr const char* OVERFLOW_MARK = "\x01overflow\x01";

// Nesting we still walk recursively here; deeper texts go to the byte mutator.
constexpr int MAX_WALK_DEPTH = 200;

void Collect(Json& value, std::vector<Json*>& out) {
    out.push_back(&value);
    if (value.is_structured()) {
        for (auto& child : value) Collect(child, out);
    }
}

Json Extreme(std::mt19937& random, const Json& was) {
    switch (random() % 12) {
        case 0: return 0;
        case 1: return -1;
        case 2: return 1e7;
        case 3: return -1e39;
        case 4: return 1e20;
        case 5: return 4294967297LL;
        case 6: return 9223372036854775807LL;
        case 7: return OVERFLOW_MARK;
        case 8: return 1e-300;
        case 9: return 0.5;
        case 10: return was.is_number() ? Json(was.get<double>() + 1.0) : Json(1);
        default: return was.is_number() ? Json(-was.get<double>()) : Json(-2);
    }
}

std::size_t Count(std::mt19937& random) {
    static const std::size_t counts[] = {2, 10, 65, 100, 1000, 10001, 100000};
    return counts[random() % std::size(counts)];
}

std::string Write(const Json& value);

// One edit; the text it makes stays within about `budget` bytes.
void Edit(Json& root, std::mt19937& random, std::size_t budget) {
    std::vector<Json*> nodes;
    Collect(root, nodes);
    Json& node = *nodes[random() % nodes.size()];
    switch (random() % 6) {
        case 0: {  // a number, or a number somewhere below, to an extreme
            std::vector<Json*> numbers;
            Collect(node, numbers);
            std::erase_if(numbers, [](Json* n) { return !n->is_number(); });
            if (numbers.empty()) {
                node = Extreme(random, node);
            } else {
                Json& number = *numbers[random() % numbers.size()];
                number = Extreme(random, number);
            }
            break;
        }
        case 1: {  // repeat a list entry
            if (!node.is_array() || node.empty()) {
                node = Json::array({node});
            }
            Json entry = node[random() % node.size()];
            std::size_t n = std::min(Count(random), budget / (Write(entry).size() + 1));
            for (std::size_t i = 0; i < n; ++i) node.push_back(entry);
            break;
        }
        case 2: {  // nest
            std::size_t depth = std::min(Count(random), budget / 8);
            bool inObjects = random() % 2;
            Json nested = std::move(node);
            // Built from the inside out; nlohmann's destructor does not recurse.
            for (std::size_t i = 0; i < depth; ++i) {
                nested = inObjects ? Json{{"a", std::move(nested)}} : Json::array({std::move(nested)});
            }
            node = std::move(nested);
            break;
        }
        case 3: {  // drop or rename a member
            if (!node.is_object() || node.empty()) break;
            auto it = node.begin();
            std::advance(it, random() % node.size());
            std::string key = it.key();
            Json value = std::move(it.value());
            node.erase(key);
            if (random() % 2) node[key + (random() % 2 ? "_" : "")] = std::move(value);
            if (random() % 3 == 0) node[""] = 0;
            break;
        }
        case 4: {  // another node's value in this one's place
            Json other = *nodes[random() % nodes.size()];
            node = std::move(other);
            break;
        }
        default: {  // another kind
            switch (random() % 5) {
                case 0: node = node.dump(); break;
                case 1: node = nullptr; break;
                case 2: node = Json::array(); break;
                case 3: node = Json::object(); break;
                default: node = node.is_boolean() ? Json(1) : Json(true); break;
            }
            break;
        }
    }
}

// JSON text of `value`, written with a stack of its own: dump() recurses once per
// level, and an edit can nest a hundred thousand deep.
std::string Write(const Json& value) {
    struct Frame {
        const Json* node;
        Json::const_iterator next;
    };
    std::string text;
    std::vector<Frame> stack;
    auto open = [&](const Json& node) {
        if (!node.is_structured()) {
            text += node.dump();
            return;
        }
        text += node.is_object() ? '{' : '[';
        stack.push_back({&node, node.begin()});
    };
    open(value);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.node->end()) {
            text += top.node->is_object() ? '}' : ']';
            stack.pop_back();
            continue;
        }
        if (top.next != top.node->begin()) text += ',';
        if (top.node->is_object()) text += Json(top.next.key()).dump() + ':';
        const Json& child = *top.next;
        ++top.next;
        open(child);  // may grow the stack: `top` is not used after this
    }
    const std::string mark = Json(OVERFLOW_MARK).dump();
    for (std::size_t i = text.find(mark); i != std::string::npos; i = text.find(mark, i)) {
        text.replace(i, mark.size(), "1e999");
    }
    return text;
}

}  // namespace

std::string MutateJson(const std::string& text, unsigned seed, std::size_t budget) {
    if (engine::JsonNestingDepth(text) > MAX_WALK_DEPTH) return {};
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return {};
    std::mt19937 random(seed);
    Edit(root, random, budget > text.size() ? budget - text.size() : 0);
    return Write(root);
}

std::size_t MutateContent(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    if (seed % 4 != 0) {
        std::string edited = MutateJson(std::string(reinterpret_cast<const char*>(data), size), seed, maxSize);
        if (!edited.empty() && edited.size() <= maxSize) {
            std::memcpy(data, edited.data(), edited.size());
            return edited.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

}  // namespace fuzz
