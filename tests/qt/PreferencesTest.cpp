// The preferences dialog and the about box as real windows: the property sheet and its pages built
// from their templates, the sliders' release rule, the stored results of OK and Cancel, clearing a
// real log file, and the about box's banner and Help.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/MonitorDlg.h"
#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"
#include "platform/qt/Icons.h"
#include "platform/qt/QtPropertySheet.h"
#include "platform/qt/QtWindow.h"
#include "settings/PrefsDlg.h"
#include "tests/qt/QtRig.h"

namespace nubo::test {
namespace {

// The same key QtRig::SetSetting writes under, so StoredDword reads back what a test seeded or the
// program replaced.
constexpr const char* kSettingsKey = "HKCU\\Software\\Brindle\\Nubo";

// A null widget is recorded as a fatal failure and leaves only this helper; the calling test goes
// on.
void Click(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Selects a tab with the mouse, as the user does.
void ClickTab(qt::QtPropertySheet& sheet, int index) {
    QTabBar* tabs = sheet.Tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

// Tries each kind of widget that carries a text in turn. Any other kind gives a null QString,
// which compares equal to an empty template text.
QString Text(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    return {};
}

// What a static shows of a template text: "&&" is one ampersand, a lone "&" marks the mnemonic.
QString Shown(std::string_view text, ControlKind kind, std::uint32_t styles) {
    QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Buttons, group boxes and edits return their text with the ampersands still in it, so only a
    // static without NoPrefix is converted.
    if (kind != ControlKind::Static || (styles & style::NoPrefix) != 0) return s;
    // The pairs are parked as \x01 first, or removing the lone ampersands would take them too:
    // "A&&B &C" becomes "A\x01B &C", then "A\x01B C", then "A&B C".
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    s.remove(u'&');
    s.replace(u'\x01', u'&');
    return s;
}

// Stands in for the message box: keeps each text in the order shown and returns the fixed answer
// at once, so no nested modal box holds up a test.
struct Answering : ErrorReporter {
    explicit Answering(int answer) : answer(answer) {}
    int ShowError(std::string_view text, ErrorKind /*kind*/) override {
        shown.emplace_back(text);
        return answer;
    }
    int answer;
    std::vector<std::string> shown;
};

// A page or dialog that only records what it hears.
struct Listener : DialogEvents {
    // The log is held by reference and shared by the dialog and its pages, so one list shows the
    // order of calls across them. It must outlive every listener.
    Listener(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    bool OnInitDialog(Window& w) override {
        // Kept for OnCommand, which ends the dialog through it; it stays null until the window is
        // initialised.
        window = &w;
        log.push_back(name + " init");
        return true;
    }
    void DestroyWindow() override {}
    bool OnSetActive() override {
        log.push_back(name + " set");
        return true;
    }
    bool OnKillActive() override {
        log.push_back(name + " kill");
        // False refuses the switch to another page.
        return allowLeave;
    }
    void OnDestroy() override { log.push_back(name + " destroy"); }
    void OnCommand(std::uint32_t id, int code) override {
        log.push_back(name + " command " + std::to_string(id) + " " + std::to_string(code));
        // Only a plain Cancel command ends the dialog; other commands are just logged.
        if (code == 0 && id == IDCANCEL) window->EndDialog(IDCANCEL);
    }
    std::string name;
    std::vector<std::string>& log;
    Window* window = nullptr;
    bool allowLeave = true;
};

// --- Pages built from their templates ---

struct PageCase {
    Language language;
    int index;  // 0..3 for templates 155..158
};

class PageFromTemplate : public ::testing::TestWithParam<PageCase> {};

// Walks the template's controls and the page's child widgets side by side and compares each pair,
// first through Qt and then through the window's own lookup by id.
TEST_P(PageFromTemplate, EveryControlHasItsTextPlaceAndStates) {
    const PageCase c = GetParam();
    qt::QtDialogHost host(c.language);
    std::vector<std::string> log;
    // Listeners take the place of the real page classes, so nothing changes the controls after the
    // template has set them up.
    Listener dialog("dialog", log);
    Listener p1("p1", log), p2("p2", log), p3("p3", log), p4("p4", log);
    const SheetPage pages[] = {{155, &p1}, {156, &p2}, {157, &p3}, {158, &p4}};
    const DialogTemplate* expected = FindDialogTemplate(155 + c.index, c.language);
    ASSERT_NE(expected, nullptr);
    // Must be registered before DoModal, which blocks until the dialog ends; the lambda runs from
    // a timer inside that modal loop.
    WhenDialogRuns(host, nullptr, [&](qt::QtWindow& window) {
        PropertySheet* sheet = host.CreatePropertySheet(window, pages);
        ASSERT_NE(sheet, nullptr);
        // A page has no window until it is first activated, so it is activated before PageWindow
        // is asked for it.
        ASSERT_TRUE(sheet->SetActivePage(c.index));
        auto* page = dynamic_cast<qt::QtWindow*>(sheet->PageWindow(c.index));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->Widget()->isVisible());
        const QObjectList children = page->Widget()->children();
        // Equal counts keep children[i] in range below. The pairing relies on the widgets being
        // created in template order.
        ASSERT_EQ(children.size(), static_cast<qsizetype>(expected->controls.size()));
        for (std::size_t i = 0; i < expected->controls.size(); ++i) {
            const ControlTemplate& t = expected->controls[i];
            auto* w = qobject_cast<QWidget*>(children[static_cast<qsizetype>(i)]);
            ASSERT_NE(w, nullptr);
            SCOPED_TRACE("control " + std::to_string(t.id) + " " + std::string(t.text));
            // Templates measure in dialog units, so position and size are each converted to pixels
            // before the comparison.
            EXPECT_EQ(w->geometry(),
                      QRect(DluToPixelsX(t.x), DluToPixelsY(t.y), DluToPixelsX(t.cx), DluToPixelsY(t.cy)));
            // isHidden reports the widget's own state, whereas isVisible would also depend on its
            // parents being shown.
            EXPECT_EQ(w->isHidden(), (t.styles & style::Visible) == 0);
            EXPECT_EQ(w->isEnabled(), (t.styles & style::Disabled) == 0);
            // Text has no reading for a slider, and a frame is left out as well.
            if (t.kind != ControlKind::Slider && t.kind != ControlKind::Frame) {
                EXPECT_EQ(Text(w), Shown(t.text, t.kind, t.styles));
            }
            // Controls without an id cannot be looked up, so they are checked only through their
            // widgets. GetText is compared with the raw template text, ampersands included, unlike
            // the shown form above.
            if (t.id != kNoId) {
                EXPECT_EQ(page->IsShown(t.id), (t.styles & style::Visible) != 0);
                EXPECT_EQ(page->IsEnabled(t.id), (t.styles & style::Disabled) == 0);
                EXPECT_EQ(page->GetText(t.id), t.text);
            }
        }
        window.EndDialog(IDOK);
    });
    EXPECT_EQ(host.DoModal(kPrefsDialogId, nullptr, dialog), IDOK);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PageFromTemplate,
                         ::testing::Values(PageCase{Language::English, 0}, PageCase{Language::English, 1},
                                           PageCase{Language::English, 2}, PageCase{Language::English, 3},
                                           PageCase{Language::Russian, 0}, PageCase{Language::Russian, 1},
                                           PageCase{Language::Russian, 2}, PageCase{Language::Russian, 3}),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             // Gives names such as English155 or Russian158; GoogleTest needs them
                             // unique within the suite.
                             return std::string(info.param.language == Language::English ? "English" : "Russian") +
                                    std::to_string(155 + info.param.index);
                         });

// --- The sheet's page switching and ending ---

TEST(QtPropertySheet, SwitchingAsksThePageLeftAndEndingReachesEveryPageThatExists) {
    qt::QtDialogHost host(Language::English);
    std::vector<std::string> log;
    Listener dialog("dialog", log);
    Listener p1("p1", log), p2("p2", log), p3("p3", log), p4("p4", log);
    const SheetPage pages[] = {{155, &p1}, {156, &p2}, {157, &p3}, {158, &p4}};
    // Filled inside the modal run and checked after DoModal has returned.
    std::vector<std::string> atStart, afterRefusal;
    int activeAfterRefusal = -1, tabAfterRefusal = -1;
    WhenDialogRuns(host, nullptr, [&](qt::QtWindow& window) {
        auto* sheet = static_cast<qt::QtPropertySheet*>(host.CreatePropertySheet(window, pages));
        ASSERT_NE(sheet, nullptr);
        // Copied before any click: building the sheet initialises and activates the first page
        // alone.
        atStart = log;
        ClickTab(*sheet, 2);
        EXPECT_EQ(sheet->GetActiveIndex(), 2);
        EXPECT_FALSE(sheet->PageWindow(0)->IsVisible());
        EXPECT_TRUE(sheet->PageWindow(2)->IsVisible());
        // From here page 3 refuses to be left, so the click on the fourth tab must change nothing.
        p3.allowLeave = false;
        log.clear();
        ClickTab(*sheet, 3);
        afterRefusal = log;
        activeAfterRefusal = sheet->GetActiveIndex();
        // Checked apart from the active index, because a QTabBar moves its own current tab on a
        // click and a refusal has to leave the old one selected.
        tabAfterRefusal = sheet->Tabs()->currentIndex();
        // The refusal comes before the target page is created, so the fourth page still has no
        // window.
        EXPECT_EQ(sheet->PageWindow(3), nullptr);
        p3.allowLeave = true;
        // Cleared again so that the final list holds only what Escape and the ending of the dialog
        // cause.
        log.clear();
        // Escape on a page is the dialog's Cancel.
        QTest::keyClick(sheet->Page(2)->Widget(), Qt::Key_Escape);
        // Ends the dialog anyway, so that DoModal returns and the test fails instead of waiting
        // forever.
        if (!window.Ended()) {
            ADD_FAILURE() << "Escape on the page did not reach the dialog";
            window.EndDialog(IDOK);
        }
    });
    const int result = host.DoModal(kPrefsDialogId, nullptr, dialog);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(atStart, (std::vector<std::string>{"dialog init", "p1 init", "p1 set"}));
    // Only the page being left is asked; the fourth page hears neither an init nor a set.
    EXPECT_EQ(afterRefusal, std::vector<std::string>{"p3 kill"});
    EXPECT_EQ(activeAfterRefusal, 2);
    EXPECT_EQ(tabAfterRefusal, 2);
    // The dialog first, then the pages that ever got a window; page 2 and 4 never did.
    EXPECT_EQ(log, (std::vector<std::string>{"dialog command 2 0", "dialog destroy", "p1 destroy", "p3 destroy"}));
}

// The captions are listed in tab order, from left to right.
struct TabsCase {
    Language language;
    std::vector<QString> tabs;
};

class PrefsSheetTabs : public ::testing::TestWithParam<TabsCase> {};

// Runs the real preferences dialog and checks the sheet's captions, its place and the lifetime of
// the page windows.
TEST_P(PrefsSheetTabs, TheSheetSitsOverTheFrameWithThePageCaptionsAsTabs) {
    const TabsCase c = GetParam();
    QtRig rig(c.language);
    Answering errors(IDYES);
    CPrefsDlg dlg(rig.Ports(), errors, [] {});
    WhenDialogRuns(rig.desktop.dialogs, nullptr, [&](qt::QtWindow& window) {
        qt::QtPropertySheet* sheet = window.Sheet();
        ASSERT_NE(sheet, nullptr);
        std::vector<QString> tabs;
        for (int i = 0; i < sheet->Tabs()->count(); ++i) tabs.push_back(sheet->Tabs()->tabText(i));
        EXPECT_EQ(tabs, c.tabs);
        const QRect frame = window.Control(1073)->geometry();
        // The sheet starts 7 pixels left of and above the frame control: a frame at (20, 30) puts
        // the sheet at (13, 23).
        EXPECT_EQ(sheet->Widget()->pos(), frame.topLeft() - QPoint(7, 7));
        EXPECT_EQ(dlg.page1.window(), sheet->PageWindow(0));
        // The third tab was never opened, so its page has no window yet.
        EXPECT_EQ(dlg.page3.window(), nullptr);
        Click(window.Control(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Once the dialog has ended, the page object outlives its window and must no longer point to
    // it.
    EXPECT_EQ(dlg.page1.window(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, PrefsSheetTabs,
                         ::testing::Values(TabsCase{Language::English, {"General", "Appearance", "Timings", "Logging"}},
                                           TabsCase{Language::Russian,
                                                    {"Общие", "Внешность", "Тайминги", "Статистика"}}),
                         [](const ::testing::TestParamInfo<TabsCase>& info) {
                             return std::string(info.param.language == Language::English ? "English" : "Russian");
                         });

// --- The Appearance page's radio group and edit ---

TEST(QtAppearancePage, TheRadioGroupAndTheSkinEditWorkWithTheMouseAndTheKeyboard) {
    QtRig rig;
    Answering errors(IDYES);
    CPrefsDlg dlg(rig.Ports(), errors, [] {});
    // Mode 0 is the starting choice, in which the skin edit must be disabled.
    dlg.page2.window_mode = 0;
    dlg.page2.skin_file = "old.skn";
    std::vector<int> checks;
    // Each flag starts at the opposite of its expected value, so the test fails if the lambda
    // never gets far enough to set it.
    bool editOnBefore = true, editOnAfterFile = false, editOnAfterFull = true;
    WhenDialogRuns(rig.desktop.dialogs, nullptr, [&](qt::QtWindow& window) {
        ClickTab(*window.Sheet(), 1);
        auto* page = dynamic_cast<qt::QtWindow*>(dlg.page2.window());
        ASSERT_NE(page, nullptr);
        editOnBefore = page->IsEnabled(1048);
        Click(page->Control(1024));
        // Choosing 1024 must enable both the edit and control 1052.
        editOnAfterFile = page->IsEnabled(1048) && page->IsEnabled(1052);
        checks = {page->GetCheck(1022), page->GetCheck(1023), page->GetCheck(1024)};
        auto* edit = static_cast<QLineEdit*>(page->Control(1048));
        // Selecting everything makes the typed keys replace "old.skn" instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, "blue.skn");
        // Leaves the file mode and comes back, which must disable the edit without losing the
        // typed name that OK stores below.
        Click(page->Control(1023));
        editOnAfterFull = page->IsEnabled(1048);
        Click(page->Control(1024));
        Click(window.Control(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(editOnBefore);
    EXPECT_TRUE(editOnAfterFile);
    EXPECT_EQ(checks, (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(editOnAfterFull);
    // The choice counts from zero through 1022, 1023 and 1024, so the last button gives 2.
    EXPECT_EQ(dlg.page2.windowModeChoice, 2);
    EXPECT_EQ(dlg.page2.skin_file, "blue.skn");
}

// --- The Timings page's sliders ---

TEST(QtTimingsPage, AReleaseUpdatesTheLabelAndAKeyboardMoveChangesNothing) {
    QtRig rig;
    Answering errors(IDYES);
    CPrefsDlg dlg(rig.Ports(), errors, [] {});
    dlg.page3.timer_text = 300;
    dlg.page3.timer_graph = 500;
    // With -1 the page must show "N/A" in 1069 and keep control 1042 disabled.
    dlg.page3.timer_cl = -1;
    dlg.page3.timer_avg = 5000;
    // The fields were set directly, so the labels are brought in line with them before the dialog
    // opens.
    dlg.page3.UpdateLabels();
    int released = 0;
    std::string labelAfterRelease, labelAfterKeys;
    bool checkEnabled = true;
    WhenDialogRuns(rig.desktop.dialogs, nullptr, [&](qt::QtWindow& window) {
        ClickTab(*window.Sheet(), 2);
        auto* page = dynamic_cast<qt::QtWindow*>(dlg.page3.window());
        ASSERT_NE(page, nullptr);
        auto* slider = qobject_cast<QSlider*>(page->Control(1039));
        ASSERT_NE(slider, nullptr);
        // The range and the value are in milliseconds, while the label shows seconds with one
        // decimal: 300 reads "0.3 sec".
        EXPECT_EQ(slider->minimum(), 100);
        EXPECT_EQ(slider->maximum(), 3000);
        EXPECT_EQ(slider->value(), 300);
        EXPECT_EQ(page->GetText(1066), "0.3 sec");
        checkEnabled = page->IsEnabled(1042);
        EXPECT_EQ(page->GetText(1069), "N/A");
        // A click on the groove far right pages the thumb towards it, then the release reports.
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, slider->height() / 2));
        // How far one click moves the thumb is left open, so the value reached is recorded and the
        // later checks are built on it.
        released = slider->value();
        labelAfterRelease = page->GetText(1066);
        slider->setFocus();
        // End moves the thumb to 3000 without a mouse release, so the label must keep the text of
        // the last release.
        QTest::keyClick(slider, Qt::Key_End);
        EXPECT_EQ(slider->value(), 3000);
        labelAfterKeys = page->GetText(1066);
        Click(window.Control(IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(checkEnabled);
    EXPECT_GT(released, 300);
    char expected[32];
    // Builds the label the release must have produced; 1300, for example, gives "1.3 sec".
    std::snprintf(expected, sizeof expected, "%.1f sec", released / 1000.0);
    EXPECT_EQ(labelAfterRelease, expected);
    EXPECT_EQ(labelAfterKeys, expected);
    // OK stores the released value, not the 3000 where the keyboard left the thumb.
    EXPECT_EQ(dlg.page3.timer_text, released);
    EXPECT_EQ(dlg.page3.timer_cl, -1);
}

// --- Results stored by the whole program ---

std::optional<std::uint32_t> StoredDword(QtRig& rig, const std::string& name) {
    const sim::SimValue* v = rig.registry.Get(kSettingsKey, name);
    if (v == nullptr || v->data.size() != 4) return std::nullopt;
    return UnpackLe32(v->data.data());
}

// The button that closes the dialog and the four values the registry must hold afterwards.
struct EndCase {
    int button;
    std::uint32_t cl, graph, text, avg;
};

class FastPreset : public ::testing::TestWithParam<EndCase> {};

TEST_P(FastPreset, OkStoresThePresetAndCancelKeepsTheStoredValues) {
    const EndCase c = GetParam();
    QtRig rig;
    // Each seed differs from the preset's value, so a stored preset and an untouched setting
    // cannot be confused.
    rig.SetSetting("timer_cl", 2000);
    rig.SetSetting("timer_graph", 400);
    rig.SetSetting("timer_text", 200);
    rig.SetSetting("timer_avg", 8000);
    std::string label;
    rig.RunProgram([&](qt::QtWindow& main) {
        // Registered before the command below opens the dialog. Passing main as the window below
        // keeps the timer from taking the main window, which is already running, for the dialog.
        WhenDialogRuns(rig.desktop.dialogs, &main, [&](qt::QtWindow& prefs) {
            ClickTab(*prefs.Sheet(), 2);
            auto* page = dynamic_cast<qt::QtWindow*>(prefs.Sheet()->PageWindow(2));
            ASSERT_NE(page, nullptr);
            Click(page->Control(1015));
            // Read before the closing button is clicked: the preset shows on the page at once,
            // even when Cancel then discards it.
            label = page->GetText(1069);
            Click(prefs.Control(c.button));
        });
        main.Events().OnCommand(kCmdPreferences, 0);
    });
    EXPECT_EQ(label, "0.5 sec");
    // The registry is read only after the whole program has ended, so a late write would be seen
    // too.
    EXPECT_EQ(StoredDword(rig, "timer_cl"), c.cl);
    EXPECT_EQ(StoredDword(rig, "timer_graph"), c.graph);
    EXPECT_EQ(StoredDword(rig, "timer_text"), c.text);
    EXPECT_EQ(StoredDword(rig, "timer_avg"), c.avg);
}

INSTANTIATE_TEST_SUITE_P(Buttons, FastPreset,
                         ::testing::Values(EndCase{IDOK, 500, 100, 100, 3000}, EndCase{IDCANCEL, 2000, 400, 200, 8000}),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             return std::string(info.param.button == IDOK ? "Ok" : "Cancel");
                         });

// --- Clear log on a real file ---

// Plain files of the machine, enough for the log page.
struct RealFiles : Files {
    std::unique_ptr<AppendFile> OpenForAppend(std::string_view, FileError& error) override {
        error.text = "not used here";
        return nullptr;
    }
    std::optional<FileError> Truncate(std::string_view path) override {
        // Opening with trunc empties an existing file and creates a missing one, but fails if the
        // directory does not exist.
        std::ofstream out{std::string(path), std::ios::trunc};
        if (!out) return FileError{std::strerror(errno)};
        return std::nullopt;
    }
    std::optional<std::string> ReadText(std::string_view, std::size_t) override { return std::nullopt; }
};

// Builds a second platform from the rig's services with only the file service replaced; the
// desktop stays the rig's. It keeps a pointer to files, which must therefore outlive it.
Platform WithFiles(QtRig& rig, Files& files) {
    ServiceSet services = ServicesOf(rig.Ports());
    services.files = &files;
    return JoinPlatform(services, DesktopOf(rig.Ports()));
}

struct ClearCase {
    int answer;
    bool emptied;
};

class ClearLog : public ::testing::TestWithParam<ClearCase> {};

TEST_P(ClearLog, TheAnswerDecidesWhetherTheFileIsEmptiedAtOnce) {
    const ClearCase c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path log = std::filesystem::path(dir.path().toStdString()) / "Nubo15.log";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // dialog opens.
    std::ofstream(log) << "01.01.2026 10:00 Connected\n";
    QtRig rig;
    RealFiles files;
    Platform platform = WithFiles(rig, files);
    // Gives the case's answer to the question the Clear button asks.
    Answering errors(c.answer);
    CPrefsDlg dlg(platform, errors, [] {});
    dlg.page4.advanced_log = 1;
    dlg.page4.log_file = log.string();
    std::uintmax_t sizeBeforeOk = 0;
    WhenDialogRuns(rig.desktop.dialogs, nullptr, [&](qt::QtWindow& window) {
        ClickTab(*window.Sheet(), 3);
        auto* page = dynamic_cast<qt::QtWindow*>(dlg.page4.window());
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->IsEnabled(1010));
        Click(page->Control(1010));
        // Measured while the dialog is still open, which shows that the click itself empties the
        // file. Cancel afterwards must not undo it or, after a No, cause it.
        sizeBeforeOk = std::filesystem::file_size(log);
        Click(window.Control(IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // One message means that the question was asked once and no error followed.
    ASSERT_EQ(errors.shown.size(), 1u);
    EXPECT_EQ(errors.shown[0], "Are you shure you want to erase this file:\n" + log.string());
    EXPECT_EQ(sizeBeforeOk == 0, c.emptied);
    EXPECT_EQ(std::filesystem::file_size(log) == 0, c.emptied);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClearLog, ::testing::Values(ClearCase{IDYES, true}, ClearCase{IDNO, false}),
                         [](const ::testing::TestParamInfo<ClearCase>& info) {
                             return std::string(info.param.answer == IDYES ? "Yes" : "No");
                         });

TEST(ClearLogFailure, AFileThatCannotBeCreatedShowsThePlatformsError) {
    QtRig rig;
    RealFiles files;
    Platform platform = WithFiles(rig, files);
    Answering errors(IDYES);
    CPrefsDlg dlg(platform, errors, [] {});
    dlg.page4.advanced_log = 1;
    // The missing directory makes the truncation fail, since opening a file does not create its
    // parents.
    dlg.page4.log_file = "/nonexistent-nubo-dir/Nubo15.log";
    WhenDialogRuns(rig.desktop.dialogs, nullptr, [&](qt::QtWindow& window) {
        ClickTab(*window.Sheet(), 3);
        Click(dynamic_cast<qt::QtWindow*>(dlg.page4.window())->Control(1010));
        Click(window.Control(IDCANCEL));
    });
    dlg.DoModal();
    // The first message is the question, answered Yes; the second is the error.
    ASSERT_EQ(errors.shown.size(), 2u);
    // Searches for a part of the message, so the rest of the system's error wording is left open.
    EXPECT_NE(errors.shown[1].find("can't clear the log file /nonexistent-nubo-dir/Nubo15.log:\nNo such file"),
              std::string::npos);
}

// --- The about box ---

TEST(QtAboutBox, ShowsTheBannerAndItsHelpButtonOpensTheHelp) {
    QtRig rig;
    QImage banner;
    QSize labelSize;
    bool stillOpenAfterHelp = false;
    std::string traceAfterHelp;
    rig.RunProgram([&](qt::QtWindow& main) {
        WhenDialogRuns(rig.desktop.dialogs, &main, [&](qt::QtWindow& about) {
            for (QLabel* label : about.Widget()->findChildren<QLabel*>()) {
                // Copied out as an image, because the label goes away with the box before the
                // checks run.
                if (!label->pixmap().isNull()) banner = label->pixmap().toImage(), labelSize = label->size();
            }
            Click(about.Control(1015));
            // Help must neither end the box nor destroy its window.
            stillOpenAfterHelp = !about.Ended() && !about.Destroyed();
            traceAfterHelp = rig.Trace();
            Click(about.Control(IDOK));
        });
        main.Events().OnCommand(kCmdAbout, 0);
    });
    ASSERT_FALSE(banner.isNull());
    // QImage equality also compares the pixel format, and the trip through a pixmap may change it,
    // so the expected picture is converted first.
    const QImage expected = qt::PictureImage(153).convertToFormat(banner.format());
    EXPECT_EQ(banner.size(), QSize(57, 180));
    EXPECT_EQ(banner, expected);
    // The label may be up to two pixels narrower than the 57-pixel picture.
    EXPECT_GE(labelSize.width(), 55);
    EXPECT_TRUE(stillOpenAfterHelp);
    EXPECT_NE(traceAfterHelp.find("help "), std::string::npos);
}

}  // namespace
}  // namespace nubo::test
