#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

// This process's scratch folder in the build tree, for its inputs and what a
// target lays beside them. It goes when the target ends by itself; a crash
// leaves it for a look.
class FuzzScratch {
public:
    FuzzScratch() : folder(std::string(PELLAN_BUILD_DIR "/scratch/") + std::to_string(getpid())) {
        std::filesystem::create_directories(folder);
    }
    ~FuzzScratch() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

inline const std::string& fuzzScratch() {
    static const FuzzScratch scratch;
    return scratch.folder;
}

// The readers take paths: each input is written to a file of this process
// first. The ending matters where a reader is chosen by it.
inline std::string fuzzFile(const std::uint8_t* data, std::size_t size, const char* ending) {
    static const std::string path = fuzzScratch() + "/input" + ending;
    // A file per run is the main cost. It is overwritten in place and cut to
    // size, never emptied first: ext4 sends a file that was emptied and
    // written again to the disk when it is closed, many times slower.
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    bool written = file >= 0 && pwrite(file, data, size, 0) == ssize_t(size) &&
                   ftruncate(file, off_t(size)) == 0;
    if (file >= 0)
        close(file);
    if (!written)
        __builtin_trap(); // no input reaches the reader: stop loudly
    return path;
}

// Reads every byte of a reader's result, so that ASan checks the length it claims.
inline unsigned touch(const unsigned char* bytes, std::size_t size) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < size; ++i)
        sum += bytes[i];
    return sum;
}
