// Feeds bytes to one saved record's reader. Whatever it reads must write out and
// read back as exactly the same record (read, write, read), with no member
// broken the second time: a record that reads but cannot be read back would be
// lost at the next start.
//
// Built once per record kind: PW_FUZZ_RECORD is 1 user, 2 settings, 3 saved
// game, 4 level statistic.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "data/LevelStatistic.h"
#include "data/SaveGameData.h"
#include "data/SettingData.h"
#include "data/UserData.h"
#include "engine/core/Log.h"

namespace {

#if PW_FUZZ_RECORD == 1
using Record = pw::UserData;
#elif PW_FUZZ_RECORD == 2
using Record = pw::SettingData;
#elif PW_FUZZ_RECORD == 3
using Record = pw::SaveGameData;
#elif PW_FUZZ_RECORD == 4
using Record = pw::LevelStatistic;
#else
#error "PW_FUZZ_RECORD must be 1 to 4"
#endif

bool Read(const std::string& text, Record& record, std::string& error, std::vector<std::string>& broken) {
#if PW_FUZZ_RECORD == 4
    broken.clear();
    return pw::ReadJsonText(text, record, &error);
#else
    return pw::ReadJsonText(text, record, &error, &broken);
#endif
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Record first;
    std::string error;
    std::vector<std::string> broken;
    const std::string untouched = pw::ToJsonText(first);
    if (!Read(text, first, error, broken)) {
        fuzz::Require(pw::ToJsonText(first) == untouched, "a record that failed to read was changed");
        return 0;
    }
    const std::string written = pw::ToJsonText(first);
    Record second;
    fuzz::Require(Read(written, second, error, broken), "a record's own text does not read back: " + error);
    fuzz::Require(broken.empty(), "a record's own text reads back with a broken member: " +
                                      (broken.empty() ? std::string() : broken.front()));
    fuzz::Require(pw::ToJsonText(second) == written, "a record reads back different from what was written:\n" +
                                                         written + "\n" + pw::ToJsonText(second));
    return 0;
}
