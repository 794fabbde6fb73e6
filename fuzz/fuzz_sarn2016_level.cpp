#include <filesystem>

#include "FuzzFile.h"
#include "Sarn2016Checks.h"
#include "support/Recorder.h"

// Level files go beside a fixed copy of the shipped room files.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace fs = std::filesystem;
    for (const char* room : {"kelp.json", "cave.json", "wreck.json"})
        fs::copy_file(fs::path("data/Sarn2016") / room, fs::path(fuzzScratch()) / room,
                      fs::copy_options::overwrite_existing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Sarn2016* game = new Sarn2016;
    static unsigned int runs = 0;
    // Now and then the log is emptied; the last level's buffers go first, as
    // the recorder then forgets every handle.
    if (++runs % 256 == 0) {
        game->clearLevel();
        recorder().reset();
    }
    std::string path = fuzzFile(data, size, ".json");
    game->loadLevel(path.c_str());
    for (Sarn2016::Room& room : game->rooms)
        sarn2016fuzz::checkRoom(*game, room);
    if (!recorder().faults().empty())
        __builtin_trap();
    return 0;
}
