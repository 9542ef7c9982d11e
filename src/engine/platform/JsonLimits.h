#pragma once
// Guards for JSON texts that come from outside (stored records, remote values).
#include <string_view>

namespace engine {

// The deepest nesting of arrays and objects in `text`, counting only brackets
// outside strings. Checked before parsing so that no outside text can make a
// recursive walk of the parsed value run out of stack.
int JsonNestingDepth(std::string_view text);

// Outside texts nest far less than this.
constexpr int MAX_JSON_DEPTH = 64;

}  // namespace engine
