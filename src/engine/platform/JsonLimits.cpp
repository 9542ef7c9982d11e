/*
 * Measures bracket depth in one pass with a few local variables, so deep input costs no stack
 * here.
 */
#include "engine/platform/JsonLimits.h"

#include <algorithm>

namespace engine {

int JsonNestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                // An escaped quote must not end the string.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Clamped so stray closers cannot hide later nesting: "]][" gives 1, not 0.
            depth = std::max(0, depth - 1);
        }
    }
    return deepest;
}

}  // namespace engine
