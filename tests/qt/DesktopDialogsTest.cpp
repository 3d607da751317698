// Dialogs and message boxes as the user meets them: each belongs to the window that opened it and
// opens centred on it; an end from outside (a signal) closes them as Cancel; the appearance page's
// radio buttons take clicks and arrow keys through their group box; the property sheet lies on the
// dialog face; a right double click ends the program without opening the menu; a dialog, or the
// main window it blocks, that the window manager minimises comes back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/MonitorDlg.h"
#include "platform/WinTypes.h"
#include "platform/qt/QtPropertySheet.h"
#include "resources/Dialogs.h"
#include "settings/PrefsDlg.h"
#include "tests/qt/QtRig.h"

namespace nubo::test {
namespace {

// Ends whatever a failing test leaves open, so that a fault shows as a failed check instead of a hang.
class Rescue {
public:
    explicit Rescue(qt::QtDialogHost& host) {
        QObject::connect(&timer_, &QTimer::timeout, [this, &host] {
            fired = true;
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
            qt::QtWindow* top = host.TopWindow();
            if (host.Depth() > 1 && top != nullptr) top->EndDialog(IDCANCEL);
        });
        timer_.start(3000);
    }
    bool fired = false;

private:
    QTimer timer_;
};

QPoint FrameCentre(QWidget* w) {
    return w->frameGeometry().center();
}

// What the test saw of a message box opened while `owner` ran.
struct BoxSeen {
    QWidget* parent = reinterpret_cast<QWidget*>(1);
    QPoint centre;
};

// Opens a message box through the program's port and notes its owner before answering it.
BoxSeen ShowBox(QtRig& rig) {
    BoxSeen seen;
    QTimer::singleShot(5, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        seen.parent = box->parentWidget();
        seen.centre = FrameCentre(box);
        box->accept();
    });
    rig.desktop.messageBoxes.Show("Text", "Nubo", MB_OK);
    return seen;
}

struct OwnedCase {
    const char* name;
    std::uint32_t command;
};

class OwnedDialog : public ::testing::TestWithParam<OwnedCase> {};

TEST_P(OwnedDialog, BelongsToTheMainWindowOpensCentredOnItAndItsMessageBoxesBelongToIt) {
    QtRig rig;
    Rescue rescue(rig.desktop.dialogs);
    bool seen = false;
    rig.RunProgram([&](qt::QtWindow& main) {
        WhenDialogRuns(rig.desktop.dialogs, &main, [&](qt::QtWindow& dialog) {
            seen = true;
            QWidget* w = dialog.Widget();
            EXPECT_EQ(w->parentWidget(), main.Widget());
            ASSERT_NE(w->windowHandle(), nullptr);
            EXPECT_EQ(w->windowHandle()->transientParent(), main.Widget()->windowHandle());
            EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
            const QPoint offset = FrameCentre(w) - FrameCentre(main.Widget());
            EXPECT_LE(std::max(std::abs(offset.x()), std::abs(offset.y())), 2) << offset.x() << "," << offset.y();
            // A message box opened from the dialog belongs to the dialog.
            const BoxSeen box = ShowBox(rig);
            EXPECT_EQ(box.parent, w);
            const QPoint boxOffset = box.centre - FrameCentre(w);
            EXPECT_LE(std::max(std::abs(boxOffset.x()), std::abs(boxOffset.y())), 2);
            dialog.Events().OnCommand(IDCANCEL, 0);
        });
        main.Events().OnCommand(GetParam().command, 0);
        // With no dialog open, a message box belongs to the main window.
        EXPECT_EQ(ShowBox(rig).parent, main.Widget());
    });
    EXPECT_TRUE(seen);
    EXPECT_FALSE(rescue.fired);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, OwnedDialog,
                         ::testing::Values(OwnedCase{"About", kCmdAbout}, OwnedCase{"Preferences", kCmdPreferences}),
                         [](const ::testing::TestParamInfo<OwnedCase>& info) { return std::string(info.param.name); });

TEST(OwnedMessageBox, AWindowThatIsNotShownOwnsNoMessageBox) {
    QtRig rig;
    rig.system.arguments = "/hide";
    Rescue rescue(rig.desktop.dialogs);
    rig.RunProgram([&](qt::QtWindow& main) {
        ASSERT_FALSE(main.Widget()->isVisible());
        EXPECT_EQ(ShowBox(rig).parent, nullptr);
    });
    EXPECT_FALSE(rescue.fired);
}

struct MinimizedCase {
    const char* name;
    bool dialog;  // the window manager minimises the dialog; else the main window it blocks
};

class MinimizedWhileADialogRuns : public ::testing::TestWithParam<MinimizedCase> {};

// Openbox iconifies any window on its iconify button, a dialog together with the main window.
TEST_P(MinimizedWhileADialogRuns, TheWindowComesBackAndTheMainWindowStaysShown) {
    QtRig rig;
    Rescue rescue(rig.desktop.dialogs);
    bool back = false;
    bool mainShown = false;
    rig.RunProgram([&](qt::QtWindow& main) {
        WhenDialogRuns(rig.desktop.dialogs, &main, [&](qt::QtWindow& dialog) {
            Pump(600);  // past the echo of the dialog's own showing
            QWidget* target = GetParam().dialog ? dialog.Widget() : main.Widget();
            target->setWindowState(Qt::WindowMinimized);
            back = PumpUntil([&] { return !target->isMinimized(); }, 1000);
            mainShown = main.IsVisible() && !main.IsIconic() && main.Widget()->isVisible();
            dialog.Events().OnCommand(IDCANCEL, 0);
        });
        main.Events().OnCommand(kCmdPreferences, 0);
    });
    EXPECT_TRUE(back);
    EXPECT_TRUE(mainShown);
    EXPECT_FALSE(rescue.fired);
}

INSTANTIATE_TEST_SUITE_P(Windows, MinimizedWhileADialogRuns,
                         ::testing::Values(MinimizedCase{"Dialog", true}, MinimizedCase{"MainWindow", false}),
                         [](const ::testing::TestParamInfo<MinimizedCase>& info) {
                             return std::string(info.param.name);
                         });

struct HelpKeyCase {
    const char* name;
    std::uint32_t command;  // the dialog F1 is pressed in; 0: the main window
};

class HelpKey : public ::testing::TestWithParam<HelpKeyCase> {};

TEST_P(HelpKey, F1OpensTheGuideFromTheMainWindowAndFromItsDialogs) {
    const HelpKeyCase c = GetParam();
    QtRig rig;
    Rescue rescue(rig.desktop.dialogs);
    std::size_t helpsBefore = 0;
    std::size_t helpsAfter = 0;
    const auto helps = [&rig] {
        const std::string trace = rig.Trace();
        std::size_t n = 0;
        for (std::size_t at = trace.find("help "); at != std::string::npos; at = trace.find("help ", at + 1)) ++n;
        return n;
    };
    rig.RunProgram([&](qt::QtWindow& main) {
        if (c.command == 0) {
            helpsBefore = helps();
            QTest::keyClick(main.Widget(), Qt::Key_F1);
            helpsAfter = helps();
            return;
        }
        WhenDialogRuns(rig.desktop.dialogs, &main, [&](qt::QtWindow& dialog) {
            helpsBefore = helps();
            // The key goes where the focus is, inside the dialog.
            QWidget* focus = dialog.Widget()->focusWidget();
            QTest::keyClick(focus != nullptr ? focus : dialog.Widget(), Qt::Key_F1);
            helpsAfter = helps();
            dialog.Events().OnCommand(IDCANCEL, 0);
        });
        main.Events().OnCommand(c.command, 0);
    });
    EXPECT_EQ(helpsAfter, helpsBefore + 1) << rig.Trace();
    EXPECT_FALSE(rescue.fired);
}

INSTANTIATE_TEST_SUITE_P(Windows, HelpKey,
                         ::testing::Values(HelpKeyCase{"Main", 0}, HelpKeyCase{"About", kCmdAbout},
                                           HelpKeyCase{"Preferences", kCmdPreferences}),
                         [](const ::testing::TestParamInfo<HelpKeyCase>& info) {
                             return std::string(info.param.name);
                         });

struct SignalCase {
    const char* name;
    std::uint32_t command;
    bool withBox;
};

class EndFromOutside : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndFromOutside, ClosesOpenDialogsAsCancelThenEndsTheProgram) {
    const SignalCase c = GetParam();
    QtRig rig;
    Rescue rescue(rig.desktop.dialogs);
    int answer = 0;
    bool ended = false;
    rig.RunProgram([&](qt::QtWindow& main) {
        WhenDialogRuns(rig.desktop.dialogs, &main, [&](qt::QtWindow&) {
            QTimer::singleShot(10, [&] { qt::EndProgram(rig.desktop.dialogs, kCmdExit); });
            if (c.withBox) answer = rig.desktop.messageBoxes.Show("Erase?", "Nubo", MB_YESNO);
        });
        main.Events().OnCommand(c.command, 0);
        ended = PumpUntil([&] { return main.Destroyed(); }, 5000);
    });
    EXPECT_TRUE(ended);
    EXPECT_FALSE(rescue.fired) << "the dialogs had to be closed by the test";
    if (c.withBox) {
        EXPECT_EQ(answer, IDNO);
    }
    EXPECT_EQ(rig.desktop.dialogs.Depth(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EndFromOutside,
                         ::testing::Values(SignalCase{"About", kCmdAbout, false},
                                           SignalCase{"Preferences", kCmdPreferences, false},
                                           SignalCase{"PreferencesAndMessageBox", kCmdPreferences, true}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

struct Clicks : DialogEvents {
    bool OnInitDialog(Window&) override { return true; }
    void DestroyWindow() override {}
    void OnCommand(std::uint32_t id, int code) override {
        if (code == 0) commands.push_back(static_cast<int>(id));
    }
    std::vector<int> commands;
};

class AppearanceRadios : public ::testing::TestWithParam<Language> {};

TEST_P(AppearanceRadios, AClickReachesEachRadioThroughTheGroupBoxAndArrowsMoveWithinTheGroup) {
    const DialogTemplate* page = FindDialogTemplate(156, GetParam());
    ASSERT_NE(page, nullptr);
    Clicks events;
    qt::QtWindow window(*page, events, nullptr);
    window.Widget()->show();
    const int radios[] = {1022, 1023, 1024};
    for (int id : radios) {
        QWidget* radio = window.Control(id);
        // The point the user clicks: in the middle of the text, inside the group box's frame.
        const QPoint at = radio->geometry().center();
        QWidget* hit = window.Widget()->childAt(at);
        ASSERT_EQ(hit, radio) << id << " is covered by " << (hit ? hit->metaObject()->className() : "nothing");
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window.Widget(), at));
        for (int other : radios) EXPECT_EQ(window.GetCheck(other), other == id ? 1 : 0) << id << " " << other;
    }
    EXPECT_EQ(events.commands, (std::vector<int>{1022, 1023, 1024}));
    // Down and Up choose the next and previous button of the group, around the ends; never "Always on top".
    events.commands.clear();
    window.SetCheck(1022, 1);
    struct Step {
        Qt::Key key;
        int chosen;
    };
    int at = 1022;
    for (const Step& s : {Step{Qt::Key_Down, 1023}, Step{Qt::Key_Right, 1024}, Step{Qt::Key_Down, 1022},
                          Step{Qt::Key_Up, 1024}, Step{Qt::Key_Left, 1023}}) {
        QTest::keyClick(window.Control(at), s.key);
        at = s.chosen;
        for (int other : radios) EXPECT_EQ(window.GetCheck(other), other == s.chosen ? 1 : 0) << s.key;
    }
    EXPECT_EQ(events.commands, (std::vector<int>{1023, 1024, 1022, 1024, 1023}));
    EXPECT_EQ(window.GetCheck(1045), 0);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, AppearanceRadios, ::testing::Values(Language::English, Language::Russian),
                         [](const auto& info) {
                             return std::string(info.param == Language::English ? "English" : "Russian");
                         });

struct NoErrors : ErrorReporter {
    int ShowError(std::string_view, ErrorKind) override { return IDOK; }
};

TEST(PropertySheetFace, NoPageNorTheTabStripShowsThePlaceholderFrame) {
    QtRig rig;
    NoErrors errors;
    CPrefsDlg dlg(rig.Ports(), errors, [] {});
    std::vector<int> notFace;
    WhenDialogRuns(rig.desktop.dialogs, nullptr, [&](qt::QtWindow& window) {
        qt::QtPropertySheet* sheet = window.Sheet();
        ASSERT_NE(sheet, nullptr);
        for (int index = 0; index < sheet->PageCount(); ++index) {
            sheet->SetActivePage(index);
            const Rect r = sheet->GetRect();
            const QImage shot = window.Widget()
                                    ->grab(QRect(r.left, r.top, r.Width(), r.Height()))
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
            // Beside the tabs, and the page's empty lower corner: both show the dialog face.
            const QRgb face = window.Widget()->palette().color(QPalette::Window).rgb();
            const QPoint empty[] = {{shot.width() - 5, 5}, {shot.width() - 12, shot.height() - 12}};
            int wrong = 0;
            for (const QPoint& p : empty) wrong += shot.pixel(p) == face ? 0 : 1;
            notFace.push_back(wrong);
        }
        // Between the sheet's right edge and the placeholder's outline the dialog face shows too.
        const Rect sheetRect = sheet->GetRect();
        const QRect frame = window.Control(1073)->geometry();
        const QImage whole = window.Widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb face = window.Widget()->palette().color(QPalette::Window).rgb();
        int besideSheet = 0;
        for (int x = sheetRect.right; x < frame.right(); ++x)
            besideSheet += whole.pixel(x, frame.center().y()) == face ? 0 : 1;
        notFace.push_back(besideSheet);
        window.Events().OnCommand(IDCANCEL, 0);
    });
    dlg.DoModal();
    EXPECT_EQ(notFace, std::vector<int>(5, 0));
}

TEST(RightDoubleClick, EndsTheProgramWithoutTheMenuWhileASingleClickOpensIt) {
    QtRig rig;
    int menus = 0;
    QTimer menuWatch;
    QObject::connect(&menuWatch, &QTimer::timeout, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ++menus;
            popup->close();
        }
    });
    menuWatch.start(2);
    bool aliveAfterClick = false;
    bool endedAfterDoubleClick = false;
    int menusAfterClick = 0;
    rig.RunProgram([&](qt::QtWindow& main) {
        const QPoint at(120, 4);
        QTest::mouseClick(main.Widget(), Qt::RightButton, {}, at);
        PumpUntil([&] { return menus > 0; }, 3000);
        menusAfterClick = menus;
        aliveAfterClick = !main.Destroyed();
        // What the window system sends: press and release, the second press and its double click, release.
        QTest::mouseClick(main.Widget(), Qt::RightButton, {}, at);
        QTest::mousePress(main.Widget(), Qt::RightButton, {}, at);
        QTest::mouseDClick(main.Widget(), Qt::RightButton, {}, at);
        QTest::mouseRelease(main.Widget(), Qt::RightButton, {}, at);
        endedAfterDoubleClick = PumpUntil([&] { return main.Destroyed(); }, 3000);
        Pump(QApplication::doubleClickInterval() + 50);
    });
    EXPECT_EQ(menusAfterClick, 1);
    EXPECT_TRUE(aliveAfterClick);
    EXPECT_TRUE(endedAfterDoubleClick);
    EXPECT_EQ(menus, 1) << "the double click opened the menu";
}

}  // namespace
}  // namespace nubo::test
