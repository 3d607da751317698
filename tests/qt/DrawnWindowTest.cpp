// The main window drawn as one surface on Qt: the same pixels as the simulated window, its
// buttons under the user's mouse and keys, and its texts told to accessibility.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <map>
#include <sstream>

#include "app/MonitorDlg.h"
#include "controls/XPButton.h"
#include "platform/WinTypes.h"
#include "platform/draw/WindowComposer.h"
#include "platform/qt/QtDrawnClient.h"
#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"
#include "tests/qt/QtRig.h"

namespace nubo::test {
namespace {

// Sends the move straight to the widget with sendEvent, so it has been handled when this returns
// and the real cursor stays where it is. No button is held, which makes it a hover and not a drag.
void MoveTo(QWidget* w, QPoint p) {
    QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

TEST(DrawnWindow, ButtonsTurnHotUnderTheMouseAndAClickSendsTheirCommand) {
    QtRig rig;
    // Set before the program runs, because the last check expects a click on Minimize to leave the
    // window iconic.
    rig.SetSetting("minimize_to_tray", 0);
    rig.RunProgram([&](qt::QtWindow& window) {
        QWidget* w = window.Widget();
        const QRect minimize = ControlRect(window, 1);
        const QPoint frame = minimize.topLeft() + QPoint(2, 11);
        // Each call grabs the window anew, so the waits below see the pixel as it is at that poll
        // and not a stored picture.
        const auto shown = [&] { return w->grab().toImage().pixel(frame); };
        // The button's left edge: the normal ramp, the warm frame of a hot button, normal again.
        const QRgb idle = shown();
        // Without this check the wait for the hot colour would pass at once if the idle pixel
        // already had it.
        EXPECT_NE(idle, qRgb(0xFA, 0xC4, 0x58));
        MoveTo(w, minimize.center());
        EXPECT_TRUE(PumpUntil([&] { return shown() == qRgb(0xFA, 0xC4, 0x58); }, 1000)) << std::hex << shown();
        // Away from it, over a text: the button is cool again.
        MoveTo(w, ControlRect(window, 1012).center());
        // Compared with the colour sampled at the start, so the test needs no fixed value for the
        // normal ramp.
        EXPECT_TRUE(PumpUntil([&] { return shown() == idle; }, 1000)) << std::hex << shown();
        ClickControl(window, 1);
        EXPECT_TRUE(window.IsIconic());
    });
}

TEST(DrawnWindow, TabMovesTheFocusAmongTheButtonsAndSpaceClicksTheFocusedOne) {
    QtRig rig;
    rig.ras.AddLink("Office", "modem1", RASCS_Connected);
    rig.RunProgram([&](qt::QtWindow& window) {
        QWidget* w = window.Widget();
        // In template order the buttons are Minimize, Preferences, Disconnect; the first has the focus.
        QTest::keyClick(w, Qt::Key_Tab);
        // The second Tab goes from Preferences to Disconnect, the button Space must click.
        QTest::keyClick(w, Qt::Key_Tab);
        // The link must still be up here: otherwise the empty list after Space would not show that
        // Space ended it.
        ASSERT_EQ(rig.ras.Links().size(), 1u);
        QTest::keyClick(w, Qt::Key_Space);
        EXPECT_TRUE(rig.ras.Links().empty()) << "Space did not click Disconnect";
    });
    // An empty link list alone does not say how the link went; the trace must also name the
    // hang-up of this entry.
    EXPECT_NE(rig.Trace().find("hangup \"Office\""), std::string::npos) << rig.Trace();
}

TEST(DrawnWindow, TheFocusButtonIsDrawnFocusedOnlyWhileTheWindowIsActive) {
    QtRig rig;
    rig.RunProgram([&](qt::QtWindow& window) {
        qt::DrawnClient* drawn = window.Drawn();
        ASSERT_NE(drawn, nullptr);
        QWidget* w = window.Widget();
        // Minimize, the first tab stop, has the focus; it shows it only in the active window.
        const auto focused = [&] { return (drawn->ItemState(1) & ODS_FOCUS) != 0; };
        w->activateWindow();
        // Activation may arrive only after some turns of the event loop, so each change is waited
        // for. It is an ASSERT because the focus check after it means nothing in the wrong
        // activation state.
        ASSERT_TRUE(PumpUntil([&] { return w->isActiveWindow(); }, 2000));
        EXPECT_TRUE(PumpUntil(focused, 1000));
        // A second top-level window takes the activation away. It lives to the end of the lambda,
        // so the return to the main window happens while this one is still open.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(PumpUntil([&] { return !w->isActiveWindow(); }, 2000));
        EXPECT_TRUE(PumpUntil([&] { return !focused(); }, 1000));
        w->activateWindow();
        ASSERT_TRUE(PumpUntil([&] { return w->isActiveWindow(); }, 2000));
        EXPECT_TRUE(PumpUntil(focused, 1000));
    });
}

TEST(DrawnWindow, APressedButtonHoldsTheMouseAndClicksOnTheReleaseOverIt) {
    QtRig rig;
    rig.ras.AddLink("Office", "modem1", RASCS_Connected);
    rig.RunProgram([&](qt::QtWindow& window) {
        qt::DrawnClient* drawn = window.Drawn();
        ASSERT_NE(drawn, nullptr);
        const QPoint over = ControlRect(window, 1000).center();
        // The window takes the capture first, so that the check after the press shows it being
        // lost and not merely never held.
        window.SetCapture();
        window.PressButton(1000);
        EXPECT_FALSE(window.HasCapture()) << "the button takes the mouse over from the window";
        EXPECT_NE(drawn->ItemState(1000) & ODS_SELECTED, 0u);
        // A release away from it clicks nothing; pressed again, the release over it clicks.
        QTest::mouseRelease(window.Widget(), Qt::LeftButton, {}, ControlRect(window, 1012).center());
        EXPECT_EQ(drawn->ItemState(1000) & ODS_SELECTED, 0u);
        // The release over text 1012 must leave the link up; the second half needs it for the real
        // click to end.
        ASSERT_EQ(rig.ras.Links().size(), 1u);
        window.PressButton(1000);
        QTest::mouseRelease(window.Widget(), Qt::LeftButton, {}, over);
        EXPECT_EQ(drawn->ItemState(1000) & ODS_SELECTED, 0u);
        EXPECT_TRUE(rig.ras.Links().empty()) << "the release over the pressed button did not click it";
    });
}

// The sim's picture of the whole client area, as `snapshot 0` writes it.
QImage SimClientArea(Language language) {
    // Tests run side by side: each writes a file of its own.
    const QString path = QString::fromStdString(::testing::TempDir()) +
                         QStringLiteral("nubo-sim-client-%1.png").arg(QCoreApplication::applicationPid());
    std::ostringstream trace;
    std::ostringstream errors;
    {
        sim::SimPlatform sim(trace);
        sim::Scenario scenario(sim, errors);
        // For Russian the script reads "locale ru", "start", then "snapshot 0" with the quoted
        // path, each on its own line.
        const std::string script = std::string("locale ") + (language == Language::Russian ? "ru" : "en") +
                                   "\nstart\nsnapshot 0 \"" + path.toStdString() + "\"\n";
        // The dialog is built only after the script has loaded and its setup has run; if either
        // fails, no modal run takes place.
        if (scenario.Load(script) && scenario.RunSetup()) {
            CMonitorDlg main(sim.Ports());
            main.DoModal();
        }
    }
    EXPECT_TRUE(errors.str().empty()) << errors.str();
    // RGB32 has no alpha of its own, and the caller converts the real window's picture to it too,
    // so equal pixels mean equal colours.
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

class DrawnTexts : public ::testing::TestWithParam<Language> {};

TEST_P(DrawnTexts, AreThePixelsOfTheSimulatedWindow) {
    const QImage expected = SimClientArea(GetParam());
    ASSERT_FALSE(expected.isNull());
    QtRig rig(GetParam());
    rig.RunProgram([&](qt::QtWindow& window) {
        Pump(50);
        const QImage shown = window.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The outer sizes agree; the clients differ by the frame the offscreen platform draws.
        int texts = 0;
        for (const int id : window.Drawn()->Order()) {
            const draw::ComposedControl* c = window.Drawn()->Composed(id);
            if (c == nullptr || c->kind != ControlKind::Static) continue;
            ++texts;
            const QRect r = ControlRect(window, id);
            // Both pictures are read at the same coordinates, so the rectangle must lie inside
            // each of them before any pixel is fetched.
            ASSERT_TRUE(shown.rect().contains(r) && expected.rect().contains(r)) << id;
            int differing = 0;
            int ink = 0;
            // QRect's bottom and right are the last row and column inside it, hence "<=": a top of
            // 10 and a height of 3 visit rows 10, 11 and 12.
            for (int y = r.top(); y <= r.bottom(); ++y) {
                for (int x = r.left(); x <= r.right(); ++x) {
                    differing += shown.pixel(x, y) != expected.pixel(x, y);
                    // Counts pure black pixels. Two blank areas would also match each other, so
                    // more than 20 of these are required as proof that a text was drawn.
                    ink += shown.pixel(x, y) == qRgb(0, 0, 0);
                }
            }
            EXPECT_EQ(differing, 0) << "text " << id << " \"" << c->text << "\"";
            EXPECT_GT(ink, 20) << "text " << id << " shows no ink";
        }
        // Keeps the loop from passing because it skipped controls or found none.
        EXPECT_EQ(texts, 8);
    });
}

INSTANTIATE_TEST_SUITE_P(Languages, DrawnTexts, ::testing::Values(Language::English, Language::Russian),
                         [](const auto& info) { return info.param == Language::English ? "English" : "Russian"; });

TEST(DrawnWindow, TellsItsTextsAndButtonsToAccessibility) {
    QtRig rig;
    rig.RunProgram([&](qt::QtWindow& window) {
        window.SetText(1012, "Status: Connected to \"Office\" for 00:01:02");
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.Widget());
        ASSERT_NE(root, nullptr);
        // Keyed by name, so children with equal names share one entry; the number of children is
        // therefore checked on the interface itself.
        std::map<std::string, QAccessible::Role> told;
        for (int i = 0; i < root->childCount(); ++i) {
            QAccessibleInterface* child = root->child(i);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(root->indexOfChild(child), i);
            EXPECT_EQ(child->parent(), root);
            told[child->text(QAccessible::Name).toStdString()] = child->role();
            if (child->text(QAccessible::Name).startsWith("Status:")) {
                const QRect r = ControlRect(window, 1012);
                // Accessibility rectangles are in screen coordinates while ControlRect gives
                // client pixels, so the corner is mapped and the size kept.
                EXPECT_EQ(child->rect(), QRect(window.Widget()->mapToGlobal(r.topLeft()), r.size()));
                EXPECT_EQ(root->childAt(child->rect().center().x(), child->rect().center().y()), child);
            }
        }
        // A name that was not told gets a default entry from operator[], whose role is NoRole, so
        // a missing text fails the comparison.
        EXPECT_EQ(told["Status: Connected to \"Office\" for 00:01:02"], QAccessible::StaticText);
        EXPECT_EQ(told["Receiving data: N/A"], QAccessible::StaticText);
        EXPECT_EQ(told["Minimize"], QAccessible::Button);
        EXPECT_EQ(told["Preferences"], QAccessible::Button);
        EXPECT_EQ(root->childCount(), 11);
    });
}

}  // namespace
}  // namespace nubo::test
