// The main window's layouts, its moves and its rolling up on the real window.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>
#include <cstring>

#include "app/MonitorDlg.h"
#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"
#include "tests/qt/QtRig.h"
#include "tests/support/ParamName.h"

namespace nubo::test {
namespace {

constexpr const char* kKey = "HKCU\\Software\\Brindle\\Nubo";

void SetText(QtRig& rig, const std::string& name, const std::string& text) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    rig.registry.Put(kKey, name, sim::SimValue{REG_SZ, bytes});
}

std::optional<std::int32_t> Stored(QtRig& rig, const std::string& name) {
    const sim::SimValue* v = rig.registry.Get(kKey, name);
    if (v == nullptr || v->data.size() != 4) return std::nullopt;
    return static_cast<std::int32_t>(UnpackLe32(v->data.data()));
}

// The pointer moves over `w` at `p` with no button held.
void MoveOver(QWidget* w, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

QSize Outer(qt::QtWindow& window) {
    const Rect r = window.GetWindowRect();
    return QSize(r.Width(), r.Height());
}

// A skin of our own: every control in a corner but the graph, and a window of 180 x 120 units.
std::string Skin() {
    std::string text;
    for (int i = 0; i < 20; ++i) text += i == 2 ? "4, 4,100,40\n" : "0,0,10,10 ";
    return text + "0,0,180,120\nanything after the window record";
}

struct ModeCase {
    std::uint32_t mode;
    QSize outer;
    bool graphShown;
    QRect graph;  // where the graph sits when shown
};

class RealWindowModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RealWindowModes, TakeTheirOuterSizeAndRollUpUnderTheMouseAndBack) {
    const ModeCase c = GetParam();
    QtRig rig;
    rig.SetSetting("window_mode", c.mode);
    rig.SetSetting("hide_under_mouse", 1);
    SetText(rig, "skin_file", "skins/corner.skin");
    rig.files.files["skins/corner.skin"] = Skin();
    rig.RunProgram([&](qt::QtWindow& window) {
        EXPECT_EQ(Outer(window), c.outer);
        EXPECT_EQ(window.Widget()->frameGeometry().size(), c.outer) << "the frame is part of the outer size";
        EXPECT_EQ(window.IsShown(1002), c.graphShown);
        if (c.graphShown) {
            EXPECT_EQ(ControlRect(window, 1002), c.graph);
        }

        // The mouse over the window's body (clear of the controls) rolls it up to a strip ...
        QWidget* body = window.Widget();
        MoveOver(body, QPoint(c.outer.width() - 4, 60));
        EXPECT_TRUE(PumpUntil([&] { return Outer(window).height() == 30; }, 1000)) << Outer(window).height();
        EXPECT_EQ(Outer(window).width(), c.outer.width());
        // ... and into its top 10 pixels rolls it down to the layout's height.
        MoveOver(body, QPoint(c.outer.width() - 4, 4));
        EXPECT_TRUE(PumpUntil([&] { return Outer(window) == c.outer; }, 1000)) << Outer(window).height();
    });
}

INSTANTIATE_TEST_SUITE_P(Layouts, RealWindowModes,
                         ::testing::Values(ModeCase{0, QSize(276, 278), true, QRect(9, 154, 171, 90)},
                                           ModeCase{1, QSize(276, 213), false, {}},
                                           ModeCase{2, QSize(270, 195), true, QRect(6, 6, 150, 65)}),
                         [](const auto& info) { return ParamName("Mode", info.param.mode); });

// Texts let the mouse through to the window, as empty parts of it do: roll-up triggers over them.
TEST(RollUp, TheMouseOverATextRollsTheWindowUp) {
    for (int id : {1019, 1006, 1015}) {
        QtRig rig;
        rig.SetSetting("hide_under_mouse", 1);
        rig.RunProgram([&](qt::QtWindow& window) {
            const QRect control = ControlRect(window, id);
            ASSERT_GE(control.y(), 10) << id;
            MoveOver(window.Widget(), control.center());
            EXPECT_TRUE(PumpUntil([&] { return Outer(window).height() == 30; }, 1000))
                << "over control " << id << " the height stays " << Outer(window).height();
        });
    }
}

TEST(SkinLayout, AMalformedFileGivesTheFullView) {
    QtRig rig;
    rig.SetSetting("window_mode", 2);
    SetText(rig, "skin_file", "bad.skin");
    rig.files.files["bad.skin"] = "1,2,3\n" + Skin();
    rig.RunProgram([&](qt::QtWindow& window) {
        EXPECT_EQ(Outer(window), QSize(276, 278));
        EXPECT_EQ(ControlRect(window, 1002), QRect(9, 154, 171, 90));
    });
}

struct DropCase {
    int left;  // where the user drops the window
    int expectedLeft;
};

class UserMove : public ::testing::TestWithParam<DropCase> {};

TEST_P(UserMove, SnapsToTheLeftEdgeAndSavesEveryMoveOfTheUser) {
    const DropCase c = GetParam();
    QtRig rig;
    rig.RunProgram([&](qt::QtWindow& window) {
        QWidget* w = window.Widget();
        // The first move is the one the window hears of when it is shown: it is not saved, the user's
        // first move is.
        EXPECT_FALSE(Stored(rig, "window_x_pos").has_value()) << "the place at the first show was saved";
        w->move(200, 150);
        ASSERT_TRUE(PumpUntil([&] { return window.GetWindowRect().left == 200; }, 1000));
        EXPECT_EQ(Stored(rig, "window_x_pos"), 200) << "the user's first move was not saved";
        // The user drags by the caption: the cursor holds the window 40 pixels in.
        QCursor::setPos(w->frameGeometry().topLeft() + QPoint(40, 10));
        w->move(c.left, 120);
        QCursor::setPos(QPoint(c.left + 40, 130));
        PumpUntil([&] { return window.GetWindowRect().left == c.expectedLeft; }, 1000);
        EXPECT_EQ(window.GetWindowRect().left, c.expectedLeft);
        EXPECT_EQ(window.GetWindowRect().top, 120);
        EXPECT_EQ(Stored(rig, "window_x_pos"), c.expectedLeft);
        EXPECT_EQ(Stored(rig, "window_y_pos"), 120);
    });
}

INSTANTIATE_TEST_SUITE_P(Drops, UserMove,
                         ::testing::Values(DropCase{9, 0}, DropCase{10, 10}, DropCase{-9, 0}, DropCase{300, 300}),
                         [](const auto& info) { return ParamName("At", info.param.left); });

}  // namespace
}  // namespace nubo::test
