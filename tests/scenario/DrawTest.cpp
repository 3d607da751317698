#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/ScenarioRun.h"
#include "tests/support/TempTree.h"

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
    // A folder of the test's own: runs at the same time do not read each other's picture.
    const test::TempTree tree;
    const std::string path = tree.Path("graph.png");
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

TEST(DrawScenarioTest, TheWholeClientAreaShowsTextsButtonsAndTheGraphInPlace) {
    // Control 0 is the whole client area: the status text's first letter, the Minimize button and the
    // graph where the full view puts them; in the general view the graph is gone and its place is face.
    const std::string probes =
        "pixel 0 9 10\npixel 0 8 10\npixel 1 2 11\npixel 0 189 165\npixel 1002 0 0\npixel 0 10 155\n";
    const auto full = RunScript("start\n" + probes);
    ASSERT_EQ(full.status, 0) << full.errors;
    EXPECT_TRUE(InOrder(full, {"0 pixel 0 9 10 #000000", "0 pixel 0 8 10 #EFEFEF", "0 pixel 1 2 11 #99C6FC",
                               "0 pixel 0 189 165 #99C6FC", "0 pixel 1002 0 0 #E0E0F0", "0 pixel 0 10 155 #E0E0F0"}))
        << full.Text();
    const auto general = RunScript("reg window_mode dword 1\nstart\npixel 0 10 200\npixel 0 9 10\n");
    ASSERT_EQ(general.status, 0) << general.errors;
    EXPECT_TRUE(InOrder(general, {"0 pixel 0 10 200 #EFEFEF", "0 pixel 0 9 10 #000000"})) << general.Text();
}

TEST(DrawScenarioTest, TheClientAreaFollowsAChangedText) {
    const std::string path = ::testing::TempDir() + "nubo-client.png";
    const auto r = RunScript("start\nsnapshot 0 \"" + path +
                             "\"\npixel 0 58 12\npixel 0 62 12\n"
                             "link add Office modem1 connected\nat 1500\npixel 0 58 12\npixel 0 62 12\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.Has("0 snapshot 0 276 278 \"" + path + "\"")) << r.Text();
    // "Status: Disconnected" and "Status: Connected to ..." ink different pixels after "Status: ".
    EXPECT_TRUE(InOrder(r, {"0 pixel 0 58 12 #000000", "0 pixel 0 62 12 #EFEFEF", "1500 pixel 0 58 12 #EFEFEF",
                            "1500 pixel 0 62 12 #000000"}))
        << r.Text();
}

}  // namespace
}  // namespace nubo
