// An entry or device name longer than the connection record holds is cut before a whole
// character, wherever it is shown: the status line, the tray tip and the log.
#include <gtest/gtest.h>

#include <string>

#include "platform/sim/SimWorld.h"
#include "tests/support/ScenarioRun.h"

namespace nubo {
namespace {

// True when every multi-byte sequence in `text` is complete.
bool WholeCharacters(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0u) != 0x80u) return false;
        }
        i += length;
    }
    return true;
}

TEST(LongNames, AreCutBeforeAWholeCharacter) {
    const std::string entry = std::string(255, 'e') + "\xD0\x94" + "tail";
    const std::string device = std::string(127, 'd') + "\xD0\x96" + "tail";
    const auto result =
        test::RunScript("reg advanced_log dword 1\nlink add " + sim::Quote(entry) + " " + sim::Quote(device) +
                        "\nstart\nat 2000\nlink state " + sim::Quote(entry) + " connected\nat 5000\nlink state " +
                        sim::Quote(entry) + " gone\nat 6500\ncat Nubo15.log\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    bool sawStatus = false;
    bool sawLog = false;
    for (const std::string& line : result.lines) {
        EXPECT_TRUE(WholeCharacters(line)) << line;
        sawStatus = sawStatus || (line.find("text 1012") != std::string::npos &&
                                  line.find(std::string(255, 'e')) != std::string::npos);
        sawLog = sawLog || (line.find("file \"Nubo15.log\"") != std::string::npos &&
                            line.find(std::string(255, 'e') + "\\r\\n") != std::string::npos &&
                            line.find(std::string(127, 'd') + "\\r\\n") != std::string::npos);
    }
    EXPECT_TRUE(sawStatus) << result.Text();
    EXPECT_TRUE(sawLog) << result.Text();
}

}  // namespace
}  // namespace nubo
