// The program's own dialogs as real windows: every push button of the about box, the preferences
// and its pages is drawn by the themed button, and the Appearance page's colour buttons open the
// colour popup once they are shown.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTest>
#include <vector>

#include "app/MonitorDlg.h"
#include "controls/ColorPopup.h"
#include "platform/WinTypes.h"
#include "platform/qt/QtOwnerDrawButton.h"
#include "platform/qt/QtPropertySheet.h"
#include "platform/qt/QtWindow.h"
#include "settings/PrefsDlg.h"
#include "tests/qt/QtRig.h"

namespace nubo::test {
namespace {

// Each test scripts a modal dialog from inside: the script is handed to WhenDialogRuns first, then
// DoModal or the menu command starts the dialog, and a click on OK or Cancel in the script ends
// it. Buttons are judged by the pixels they hold, so the checks run while the dialog is open.
// Quiet takes the error reporter's place in the preferences and answers at once, so that an error
// puts up no further modal window for the script to deal with.
struct Quiet : ErrorReporter {
    int ShowError(std::string_view, ErrorKind) override { return IDOK; }
};

// The ASSERT leaves only this function when the widget is null; the calling script goes on with
// its next statement.
void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Whether button `id` of `window` shows what the themed button drew: its pixels exist and the
// widget on the screen has the black border at its left edge.
::testing::AssertionResult Themed(qt::QtWindow& window, int id) {
    // The cast gives null for an id without a control as well as for a control of another kind, so
    // both end in the same failure text.
    auto* button = dynamic_cast<qt::OwnerDrawButton*>(window.Control(id));
    if (button == nullptr) return ::testing::AssertionFailure() << id << " is no push button";
    const Surface* pixels = button->Pixels();
    if (pixels == nullptr) return ::testing::AssertionFailure() << id << " draws itself as a plain button";
    if (pixels->GetPixel(0, 5) != MakeRgb(0, 0, 0)) return ::testing::AssertionFailure() << id << " has no border";
    return ::testing::AssertionSuccess();
}

TEST(QtThemedDialogs, EveryPushButtonOfThePreferencesAndItsPagesIsThemed) {
    QtRig rig;
    Quiet errors;
    CPrefsDlg dlg(rig.Ports(), errors, [] {});
    // Indexed by page number. Ids repeat between pages, and 1000 is also looked up in the frame,
    // so each id has to be asked of the window it belongs to.
    const std::vector<std::vector<int>> pageButtons = {{1049, 1052}, {1052, 1074}, {1000, 1010, 1015}, {1000, 1010}};
    WhenDialogRuns(rig.desktop.dialogs, nullptr, [&](qt::QtWindow& window) {
        for (int id : {IDOK, IDCANCEL, 1000}) EXPECT_TRUE(Themed(window, id));
        qt::QtPropertySheet* sheet = window.Sheet();
        ASSERT_NE(sheet, nullptr);
        for (int page = 0; page < 4; ++page) {
            QTabBar* tabs = sheet->Tabs();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
            auto* pageWindow = dynamic_cast<qt::QtWindow*>(sheet->PageWindow(page));
            ASSERT_NE(pageWindow, nullptr) << page;
            for (int id : pageButtons[static_cast<std::size_t>(page)]) EXPECT_TRUE(Themed(*pageWindow, id)) << page;
        }
        Click(window.Control(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(QtThemedDialogs, TheAboutBoxButtonsAreThemed) {
    QtRig rig;
    rig.RunProgram([&](qt::QtWindow& main) {
        WhenDialogRuns(rig.desktop.dialogs, &main, [&](qt::QtWindow& about) {
            EXPECT_TRUE(Themed(about, IDOK));
            EXPECT_TRUE(Themed(about, 1015));
            Click(about.Control(IDOK));
        });
        // The about box's script is registered above, before this command opens the box.
        main.Events().OnCommand(kCmdAbout, 0);
    });
}

TEST(QtThemedDialogs, AShownColourButtonOpensThePopupAndShowsTheChosenColour) {
    // The chosen colour is compared with the popup's tables at the end, so they are reset before
    // the test and again after it.
    ResetPopupTables();
    QtRig rig;
    Quiet errors;
    CPrefsDlg dlg(rig.Ports(), errors, [] {});
    bool popupOpened = false;
    // Zero is not the white expected of `before`, so a script that stops ahead of the sampling
    // fails that check.
    Rgb before = 0, after = 0;
    WhenDialogRuns(rig.desktop.dialogs, nullptr, [&](qt::QtWindow& window) {
        QTabBar* tabs = window.Sheet()->Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        auto* page = dynamic_cast<qt::QtWindow*>(dlg.page2.window());
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->IsShown(1016));
        page->Show(1016, true);
        auto* button = dynamic_cast<qt::OwnerDrawButton*>(page->Control(1016));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->Pixels(), nullptr);
        before = button->Pixels()->GetPixel(10, 8);
        // Registered before the click on the colour button, because the popup opens in answer to
        // that click.
        WhenDialogRuns(rig.desktop.dialogs, &window, [&](qt::QtWindow& popup) {
            popupOpened = popup.Control(5105) != nullptr;
            Click(popup.Control(5105));
        });
        Click(button);
        // The new colour may be painted after the click has returned, so events are pumped for up
        // to 2000 ms until the sampled pixel changes.
        ASSERT_TRUE(PumpUntil(
            [&] { return button->Pixels() != nullptr && button->Pixels()->GetPixel(10, 8) != before; }, 2000));
        after = button->Pixels()->GetPixel(10, 8);
        Click(window.Control(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(popupOpened);
    EXPECT_EQ(before, MakeRgb(255, 255, 255));
    // Entry 4, counted from zero, is the colour that a click on the popup's control 5105 must
    // choose.
    EXPECT_EQ(after, PopupColors()[4]);
    ResetPopupTables();
}

}  // namespace
}  // namespace nubo::test
