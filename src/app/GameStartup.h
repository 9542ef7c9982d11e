#pragma once
// The one place the process-wide state of the game is set up: log, content paths,
// configuration, saved records, random seed, art, templates, content and scenes,
// in that order, so every later stage finds what the earlier ones left.
//
//   pw::GameStartup::Run({.stages = StartupStage::Data | StartupStage::Templates, .dataDir = dir});
//   ...
//   pw::GameStartup::Shutdown();
//
// The game runs every stage once; a test fixture runs the ones it needs for each
// case and shuts down after it, so no case sees the saves of the one before.
#include "app/StartupOptions.h"

namespace pw {

class GameStartup {
public:
    // Runs the chosen stages in order. False, with the reason logged, when the
    // level scenes cannot be built from the content or the Sandbox finds no
    // pieces; the stages before stay set up. A problem in one content file only
    // leaves out what it breaks and is logged with its file and field.
    static bool Run(const StartupOptions& options);

    // Lets go of what must not outlive a run or a test: the data manager and its
    // store are closed, the store's default folder is forgotten, the log file is
    // closed, standard error is back at warnings and the configuration at its
    // defaults. Registered templates, art, content and scenes stay (a new start-up
    // registers them again).
    static void Shutdown();

    // The log file's name inside the data folder.
    static constexpr const char* LOG_FILE = "plankwalk.log";
};

}  // namespace pw
