/*
 * Keeps a complete skeleton file as text and parses it on request, so the tests that use it need
 * no asset on disk. Those tests check exact numbers and names from the text, such as the 0.5 s of
 * "wave", so an edit here has to be matched there.
 */
#pragma once
// A small skeleton shared by the animation tests: a two-bone arm on a root, three
// slots, a second skin and a few short animations.
#include <memory>
#include <string>

#include "engine/anim/SkeletonJson.h"

namespace animtest {

inline const char* const TEST_SKELETON = R"json({
  "skeleton": { "name": "tester" },
  "bones": [
    { "name": "root" },
    { "name": "upper", "parent": "root", "rotation": 90, "length": 1 },
    { "name": "lower", "parent": "upper", "x": 1, "length": 1 }
  ],
  "slots": [
    { "name": "body", "bone": "upper", "attachment": "torso" },
    { "name": "hand", "bone": "lower" },
    { "name": "hat", "bone": "root", "attachment": "cap", "color": "#ffffff80" }
  ],
  "skins": {
    "default": {
      "body": { "torso": { "type": "capsule", "width": 0.2, "height": 1, "x": 0.5 } },
      "hand": {
        "key": { "type": "box", "width": 0.2, "height": 0.1 },
        "fist": { "type": "circle", "radius": 0.1 }
      },
      "hat": { "cap": { "type": "circle", "radius": 0.3, "color": "#ff0000" } }
    },
    "baseball": {
      "hat": { "cap": { "type": "box", "width": 0.6, "height": 0.2, "cornerRadius": 0.05 } }
    }
  },
  "events": { "step": { "int": 1 } },
  "animations": {
    "idle": { "duration": 1, "bones": { "upper": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 1, "angle": -90 } ] } } },
    "wave": { "duration": 0.5,
              "slots": { "hand": { "attachment": [ { "time": 0, "name": "fist" }, { "time": 0.25, "name": "key" } ] } } },
    "walk": { "duration": 1, "events": [ { "time": 0.5, "name": "step" } ] },
    "danger": { "duration": 1, "bones": { "lower": { "rotate": [ { "time": 0, "angle": 45 } ] } } }
  }
})json";

// The second argument is the name used in error messages. It does not become the skeleton's name,
// because the text gives its own.
inline std::shared_ptr<const engine::SkeletonData> LoadTestSkeleton() {
    return engine::SkeletonJson::Read(TEST_SKELETON, "test-skeleton.json");
}

}  // namespace animtest
