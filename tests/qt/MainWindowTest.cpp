// The main window on real Qt widgets: built from template 102, laid out, driven by the user.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>

#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "platform/qt/QtDrawnClient.h"
#include "resources/Dialogs.h"
#include "tests/qt/QtRig.h"
#include "tests/support/ParamName.h"

namespace nubo::test {
namespace {

// Runs the main dialog on Qt and checks it from the outside: geometry, captions, visibility, tray
// behaviour and the commands its buttons and menu send. Settings, command line, links and phone
// book are put into the QtRig before RunProgram, because the program starts inside that call; the
// checks then run in its callback, and what must hold after the end is checked once it returns.
// User actions are clicks on a control found by its id, or signals emitted on the tray icon, so no
// real tray is needed. Outer turns the window's edges into a position and size that can be
// compared with Qt's types.
QRect Outer(qt::QtWindow& window) {
    const Rect r = window.GetWindowRect();
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// One start of the program and the layout it must give: window mode 0 shows the graph at an outer
// height of 278, mode 1 leaves it out at 213.
struct LayoutCase {
    Language language;
    std::uint32_t windowMode;
    int outerHeight;
    bool graphShown;
};

class MainWindowLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(MainWindowLayout, BuildsTemplate102InTheUsersLanguageAndAppliesTheLayout) {
    const LayoutCase c = GetParam();
    QtRig rig(c.language);
    rig.SetSetting("window_mode", c.windowMode);
    const DialogTemplate* dialog = FindDialogTemplate(kMainDialogId, c.language);
    // The template of the language that is not in use, needed only to show that the captions
    // really depend on the language.
    const DialogTemplate* other =
        FindDialogTemplate(kMainDialogId, c.language == Language::English ? Language::Russian : Language::English);
    ASSERT_NE(dialog, nullptr);
    // Set inside the callback and checked after the run; a callback that was never called would
    // otherwise pass without a single check.
    bool checked = false;
    rig.RunProgram([&](qt::QtWindow& window) {
        checked = true;
        EXPECT_EQ(window.Widget()->windowTitle().toStdString(), std::string(dialog->caption));
        // The buttons' captions are the template's of this language, and the other language's differ.
        for (const ControlTemplate& t : dialog->controls) {
            if (t.kind == ControlKind::PushButton) {
                EXPECT_EQ(window.GetText(t.id), std::string(t.text)) << t.id;
            }
        }
        // The other language's caption is picked by position and not by id, so reordering the
        // template's controls changes what is compared here.
        EXPECT_NE(window.GetText(1), std::string(other->controls[7].text));
        // The built-in layout in pixels: the window's outer size and the buttons' places.
        EXPECT_EQ(Outer(window).size(), QSize(276, c.outerHeight));
        // Without the graph the button moves up from 220 to 154, the row where the graph would
        // have begun; its column and size stay.
        EXPECT_EQ(ControlRect(window, 1010), c.graphShown ? QRect(187, 220, 75, 24) : QRect(187, 154, 75, 24));
        EXPECT_EQ(ControlRect(window, 1012), QRect(7, 8, 255, 13));
        EXPECT_EQ(window.IsShown(1002), c.graphShown);
        if (c.graphShown) {
            EXPECT_EQ(ControlRect(window, 1002), QRect(9, 154, 171, 90));
        }
        EXPECT_TRUE(window.Widget()->isVisible());
    });
    EXPECT_TRUE(checked);
    // The offscreen platform has no key grabs: start-up says so and goes on.
    ASSERT_EQ(rig.messages.size(), 1u);
    // A search from the end limited to position 0 matches only at the start, so this is a prefix
    // check and the rest of the message is left open.
    EXPECT_EQ(rig.messages[0].rfind("Sorry, Nubo can't register ALT+Z system-wide hotkey!", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Views, MainWindowLayout,
                         ::testing::Values(LayoutCase{Language::English, 0, 278, true},
                                           LayoutCase{Language::Russian, 0, 278, true},
                                           LayoutCase{Language::English, 1, 213, false},
                                           LayoutCase{Language::Russian, 1, 213, false}),
                         [](const auto& info) {
                             // Language and mode together give each case a name of its own, as
                             // gtest requires within a suite.
                             return std::string(info.param.language == Language::English ? "English" : "Russian") +
                                    ParamName("Mode", info.param.windowMode);
                         });

// Builds the window directly, with no program behind it, so the main dialog's own layout can't
// move the controls before they are measured.
TEST(MainWindowTemplate, ControlsSitAtTheirDialogUnitsConvertedBeforeTheLayout) {
    // Events that do nothing. The object is declared before the window that refers to it, so it is
    // destroyed after it.
    struct Quiet : DialogEvents {
        bool OnInitDialog(Window&) override { return true; }
        void DestroyWindow() override {}
    } events;
    const DialogTemplate* dialog = FindDialogTemplate(kMainDialogId, Language::English);
    qt::QtWindow window(*dialog, events, nullptr);
    EXPECT_EQ(window.Widget()->size(), QSize(DluToPixelsX(dialog->cx), DluToPixelsY(dialog->cy)));
    for (const ControlTemplate& t : dialog->controls) {
        // Position and size are each converted on their own, the same way the expected rectangle
        // is built here.
        EXPECT_EQ(ControlRect(window, t.id),
                  QRect(DluToPixelsX(t.x), DluToPixelsY(t.y), DluToPixelsX(t.cx), DluToPixelsY(t.cy)))
            << t.id;
    }
}

// With the tray setting on, a minimised window is also hidden; with it off, it stays visible to Qt
// in the minimised state.
struct MinimizeCase {
    std::uint32_t minimizeToTray;
    bool visibleAfter;
};

class MinimizeButton : public ::testing::TestWithParam<MinimizeCase> {};

TEST_P(MinimizeButton, ClickMinimisesAndWithTheTraySettingHides) {
    QtRig rig;
    rig.SetSetting("minimize_to_tray", GetParam().minimizeToTray);
    rig.RunProgram([&](qt::QtWindow& window) {
        ASSERT_TRUE(window.Widget()->isVisible());
        ClickControl(window, 1);
        EXPECT_EQ(window.Widget()->isVisible(), GetParam().visibleAfter);
        // This and the two checks below hold in both cases: a window hidden in the tray still
        // counts as minimised, which is what lets the tray icon restore it.
        EXPECT_TRUE(window.IsIconic());
        EXPECT_EQ(window.GetWindowPlacement().showCmd, SW_SHOWMINIMIZED);
        EXPECT_TRUE(window.Widget()->isMinimized());
    });
}

INSTANTIATE_TEST_SUITE_P(Settings, MinimizeButton, ::testing::Values(MinimizeCase{1, false}, MinimizeCase{0, true}),
                         [](const auto& info) {
                             return std::string(info.param.minimizeToTray != 0 ? "ToTray" : "ToTaskbar");
                         });

TEST(MainWindowButtons, DisconnectHangsUpTheLink) {
    QtRig rig;
    rig.ras.AddLink("Office", "modem1", RASCS_Connected);
    rig.RunProgram([&](qt::QtWindow& window) {
        ASSERT_EQ(rig.ras.Links().size(), 1u);
        ClickControl(window, 1000);
        // Checked straight after the click, so the hang-up has to happen within the click itself.
        EXPECT_TRUE(rig.ras.Links().empty());
    });
    EXPECT_NE(rig.Trace().find("hangup \"Office\""), std::string::npos) << rig.Trace();
}

TEST(MainWindowTray, LeftAndMiddleButtonHideAndShowTheWindow) {
    QtRig rig;
    rig.RunProgram([&](qt::QtWindow& window) {
        QSystemTrayIcon* icon = rig.desktop.tray.Icon(kTrayIconId);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->toolTip(), QString("Nubo 1.5"));
        struct Step {
            QSystemTrayIcon::ActivationReason reason;
            bool visible;
        };
        // Qt reports a left click as Trigger. The steps form a chain in which each starts from the
        // state the last one left: visible, hidden by a left click, shown again, hidden by the
        // middle button, shown once more.
        for (const Step& s : {Step{QSystemTrayIcon::Trigger, false}, Step{QSystemTrayIcon::Trigger, true},
                              Step{QSystemTrayIcon::MiddleClick, false}, Step{QSystemTrayIcon::Trigger, true}}) {
            emit icon->activated(s.reason);
            EXPECT_EQ(window.Widget()->isVisible(), s.visible) << s.reason;
            // Hidden and minimised go together here, and showing the window must also restore it.
            EXPECT_EQ(window.Widget()->isMinimized(), !s.visible) << s.reason;
        }
    });
    EXPECT_EQ(rig.desktop.tray.Icon(kTrayIconId), nullptr) << "the icon goes with the window";
}

TEST(MainWindowTray, RightButtonOpensThePopupMenuAndItsExitEndsTheProgram) {
    QtRig rig;
    rig.ras.phoneBook = {"Home", "Work"};
    QStringList items;
    QStringList quickDial;
    // Starts as true, so a menu without the Suspend item fails the check at the end instead of
    // passing by default.
    bool suspendEnabled = true;
    bool ended = false;
    rig.RunProgram([&](qt::QtWindow& window) {
        // Queued before the click that opens the menu, because this code has to run while the
        // popup is open.
        QTimer::singleShot(20, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* exit = nullptr;
            for (QAction* a : menu->actions()) {
                items << a->text();
                // Entries of a submenu are collected apart from the main items, so the quick dial
                // list can be compared exactly with the phone book, order included.
                if (a->menu() != nullptr) {
                    for (QAction* sub : a->menu()->actions()) quickDial << sub->text();
                }
                if (a->text() == "Suspend Nubo") suspendEnabled = a->isEnabled();
                if (a->text() == "Exit") exit = a;
            }
            ASSERT_NE(exit, nullptr);
            // Making Exit the active item and pressing Return takes the path of a keyboard user
            // through the menu, instead of triggering the action directly.
            menu->setActiveAction(exit);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        emit rig.desktop.tray.Icon(kTrayIconId)->activated(QSystemTrayIcon::Context);
        // Read as soon as the click has been handled, while the window object can still be asked.
        ended = window.Destroyed();
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(items.contains("Quick dial"));
    EXPECT_TRUE(items.contains("About Nubo"));
    EXPECT_EQ(quickDial, QStringList({"Home", "Work"}));
    EXPECT_FALSE(suspendEnabled);
}

// The command line the program is started with, and whether the window is to stay above others.
struct HiddenCase {
    const char* arguments;
    std::uint32_t alwaysOnTop;
};

class StartHidden : public ::testing::TestWithParam<HiddenCase> {};

TEST_P(StartHidden, TheHideSwitchKeepsTheWindowInvisibleThroughTheTopmostPlacement) {
    const HiddenCase c = GetParam();
    // Only the exact text "/hide" hides the window. The case "/HIDE x" therefore expects a visible
    // one, as does an empty command line.
    const bool hidden = std::string(c.arguments) == "/hide";
    QtRig rig;
    rig.system.arguments = c.arguments;
    rig.SetSetting("always_on_top", c.alwaysOnTop);
    rig.RunProgram([&](qt::QtWindow& window) {
        // Gives queued events time to run, so that a late show would be noticed.
        Pump(30);
        EXPECT_EQ(window.Widget()->isVisible(), !hidden);
        EXPECT_EQ(window.IsVisible(), !hidden);
        // The band the window reports and the flag Qt holds are checked separately, since one
        // could change without the other.
        EXPECT_EQ(window.Band() == ZOrder::TopMost, c.alwaysOnTop != 0);
        EXPECT_EQ(window.Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.alwaysOnTop != 0);
        // The tray icon is the way back. A hidden start counts as a normal placement, so the first
        // click minimises (still unseen) and the second shows; the band stays.
        if (hidden) {
            emit rig.desktop.tray.Icon(kTrayIconId)->activated(QSystemTrayIcon::Trigger);
            EXPECT_FALSE(window.Widget()->isVisible());
            emit rig.desktop.tray.Icon(kTrayIconId)->activated(QSystemTrayIcon::Trigger);
            EXPECT_TRUE(window.Widget()->isVisible());
            EXPECT_FALSE(window.Widget()->isMinimized());
        }
        EXPECT_EQ(window.Widget()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.alwaysOnTop != 0);
    });
}

// A window in the tray draws no text; the moment it shows, it shows the latest.
TEST(HiddenWindow, DrawsItsTextsWhenItShowsAndNotBefore) {
    QtRig rig;
    rig.system.arguments = "/hide";
    rig.RunProgram([&](qt::QtWindow& window) {
        qt::DrawnClient* drawn = window.Drawn();
        ASSERT_NE(drawn, nullptr);
        ASSERT_FALSE(window.Widget()->isVisible());
        window.SetText(1012, "Status: first");
        // Two changes in a row while hidden: the stored text must be the second at once, though
        // drawing is still put off.
        window.SetText(1012, "Status: latest");
        Pump(20);
        EXPECT_TRUE(drawn->Waiting()) << "a hidden window drew its text";
        EXPECT_EQ(window.GetText(1012), "Status: latest");
        // The first click only minimises the hidden window and the second shows it.
        for (int click = 0; click < 2; ++click)
            emit rig.desktop.tray.Icon(kTrayIconId)->activated(QSystemTrayIcon::Trigger);
        ASSERT_TRUE(window.Widget()->isVisible());
        const QRect status = ControlRect(window, 1012);
        // Cut down to the status text, so changes elsewhere in the window can't affect the
        // comparison.
        const auto text = [&] { return window.Widget()->grab().toImage().copy(status); };
        // Taken without pumping after the show, so the text must be up to date in the very first
        // picture.
        const QImage shown = text();
        EXPECT_FALSE(drawn->Waiting());
        // What shows is the latest text: the first one looks different.
        window.SetText(1012, "Status: first");
        Pump(20);
        EXPECT_NE(text(), shown);
        window.SetText(1012, "Status: latest");
        Pump(20);
        // Going back to the same text must give the same pixels, which proves that the first
        // picture held the latest text and no leftovers.
        EXPECT_EQ(text(), shown);
    });
}

INSTANTIATE_TEST_SUITE_P(Starts, StartHidden,
                         ::testing::Values(HiddenCase{"/hide", 1}, HiddenCase{"/hide", 0}, HiddenCase{"", 1},
                                           HiddenCase{"/HIDE x", 1}),
                         [](const auto& info) {
                             return ParamName(std::to_string(info.index) + info.param.arguments) +
                                    (info.param.alwaysOnTop != 0 ? "OnTop" : "NotOnTop");
                         });

}  // namespace
}  // namespace nubo::test
