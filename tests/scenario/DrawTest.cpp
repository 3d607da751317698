#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/ScenarioRun.h"

namespace nubo {
namespace {

using test::InOrder;
using test::RunScript;

TEST(DrawScenarioTest, ButtonTurnsHotUnderTheMouseAndBack) {
    const auto r = RunScript(
        "start\n"
        "focus 1010\n"
        "pixel 1 2 11\n"
        "mouse 1 enter\n"
        "pixel 1 2 11\n"
        "mouse 1 leave\n"
        "pixel 1 2 11\n"
        "pixel 1010 2 11\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Normal ramp, then the warm left frame, then normal again; 1010 has the cool focus frame.
    EXPECT_TRUE(InOrder(r, {"0 pixel 1 2 11 #F1F1F6", "0 pixel 1 2 11 #FAC458", "0 pixel 1 2 11 #F1F1F6",
                            "0 pixel 1010 2 11 #99C6FC"}));
}

TEST(DrawScenarioTest, PressAndReleaseClicksTheButton) {
    const auto r = RunScript(
        "start\n"
        "mouse 1 down\n"
        "mouse 1010 up\n"
        "at 100\n"
        "mouse 1 down\n"
        "mouse 1 up\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // A release away from the pressed button clicks nothing; over it, it clicks Minimize.
    const auto minimized = r.With("window minimize");
    ASSERT_EQ(minimized.size(), 1u) << r.Text();
    EXPECT_EQ(minimized.front(), "100 window minimize");
}

TEST(DrawScenarioTest, SnapshotWritesThePngOfAControl) {
    const std::string path = ::testing::TempDir() + "nubo-graph-snapshot.png";
    std::remove(path.c_str());
    const auto r = RunScript("start\nsnapshot 1002 \"" + path + "\"\nsnapshot 1005 \"" + path + ".none\"\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.Has("0 snapshot 1002 169 88 \"" + path + "\"")) << r.Text();
    EXPECT_TRUE(r.Has("0 snapshot 1005 none")) << r.Text();
    std::ifstream in(path, std::ios::binary);
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // The plain background of the chart, pale at the top and white below.
    const auto p = RunScript("start\npixel 1002 0 0\npixel 1002 168 87\npixel 1002 169 0\n");
    EXPECT_TRUE(InOrder(p, {"0 pixel 1002 0 0 #E0E0F0", "0 pixel 1002 169 0 none"})) << p.Text();
}

}  // namespace
}  // namespace nubo
