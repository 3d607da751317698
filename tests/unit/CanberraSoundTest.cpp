// The sound library is mapped by the first sound, not by the program's start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/linux/CanberraSound.h"

namespace nubo::linux_platform {
namespace {

bool Mapped(const std::string& library) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(library) != std::string::npos) return true;
    }
    return false;
}

TEST(CanberraSound, TheLibraryIsMappedAtTheFirstSound) {
    // No sound system is opened: libcanberra takes its driver from the environment.
    ::setenv("CANBERRA_DRIVER", "nubo-test-none", 1);
    EXPECT_FALSE(Mapped("libcanberra.so")) << "mapped before any sound";
    CanberraSound sound;
    EXPECT_FALSE(sound.Loaded());
    EXPECT_FALSE(Mapped("libcanberra.so"));
    sound.PlayFile("");
    EXPECT_TRUE(sound.Loaded());
    EXPECT_TRUE(Mapped("libcanberra.so"));
    sound.PlayFile("missing.wav");  // a second sound reuses the loaded library
    EXPECT_TRUE(sound.Loaded());
}

}  // namespace
}  // namespace nubo::linux_platform
