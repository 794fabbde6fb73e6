/*
 * Writes the files tests build for the loaders under the build folder, one folder per test
 * program, and keeps fuzz seeds in one flat folder per reader named program-name. The put helpers
 * append little-endian bytes to a string.
 */
#include "TestFiles.h"

#include <cstring>
#include <filesystem>
#include <fstream>

// dir/name, with the folders it needs.
static std::string pathUnder(const std::filesystem::path& dir, const std::string& name) {
    std::filesystem::path path = dir / name;
    // Makes every missing folder, so a name such as "sub/a.bin" also works.
    std::filesystem::create_directories(path.parent_path());
    return path.string();
}

static std::string writeBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // returned.
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
    return path;
}

std::string testFilePath(const std::string& name) {
    return pathUnder(std::filesystem::path(PELLAN_BUILD_DIR) / "test-files" / testProgramName(),
                     name);
}

std::string writeTestFile(const std::string& name, const std::string& bytes) {
    return writeBytes(testFilePath(name), bytes);
}

void writeFuzzSeed(const std::string& reader, const std::string& name, const std::string& bytes) {
    writeBytes(pathUnder(std::filesystem::path(PELLAN_BUILD_DIR) / "fuzz-seeds" / reader,
                         std::string(testProgramName()) + "-" + name),
               bytes);
}

void putU16(std::string& out, unsigned int value) {
    // Low byte first: 0x1234 appends 0x34, then 0x12.
    out += char(value & 0xFF);
    out += char((value >> 8) & 0xFF);
}

void putU32(std::string& out, unsigned int value) {
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

void putF32(std::string& out, float value) {
    unsigned int bits;
    // Copies the float's bit pattern rather than converting its value.
    std::memcpy(&bits, &value, 4);
    putU32(out, bits);
}
