// Modal loops of the Qt platform: message boxes keep the window's timers ticking.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/WinTypes.h"
#include "platform/qt/QtDialogHost.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/QtWindow.h"
#include "tests/qt/QtRig.h"
#include "tests/support/ParamName.h"

namespace nubo::test {
namespace {

// A window whose first tick opens a message box; ticks are counted the whole time.
class TickingDialog : public DialogEvents {
public:
    // The message boxes are held by reference and must outlive the dialog, so the test declares
    // them first.
    TickingDialog(MessageBoxes& boxes, std::uint32_t type) : boxes_(boxes), type_(type) {}
    bool OnInitDialog(Window& window) override {
        window_ = &window;
        // Timer 7 fires every 10 ms and is the one that opens the box.
        window.SetTimer(7, 10);
        return true;
    }
    void DestroyWindow() override { window_->Destroy(); }
    void OnTimer(std::uint32_t id) override {
        // Counted before the early return, so ticks that arrive while the box is open are
        // included.
        ++ticks;
        if (id != 7 || opened) return;
        // Must be set before Show: ticks go on arriving while that call waits, and each would
        // otherwise open another box.
        opened = true;
        answer = boxes_.Show("Sorry, Nubo can't do it.\n\nTech support: x", "nubo", type_ | MB_ICONEXCLAMATION);
        ticksAfterBox = ticks;
        // Runs only after the box was answered; 42 is what DoModal then returns.
        window_->EndDialog(42);
    }
    int ticks = 0;
    int ticksAfterBox = 0;
    bool opened = false;
    int answer = 0;

private:
    MessageBoxes& boxes_;
    std::uint32_t type_;
    Window* window_ = nullptr;
};

// The kind of box, the button to press, and the answer Show must give for it.
struct BoxCase {
    std::uint32_t type;
    QMessageBox::StandardButton press;
    int expected;
};

class MessageBoxDuringTicks : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxDuringTicks, TicksGoOnWhileTheBoxIsOpenAndTheButtonIsReturned) {
    const BoxCase c = GetParam();
    qt::QtDialogHost host(Language::English);
    qt::QtMessageBoxes boxes;
    TickingDialog dialog(boxes, c.type);
    int ticksWhenClosed = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    QString title;
    QList<QAbstractButton*> buttons;
    // Closes the box from a timer once five more ticks arrived while it was open.
    QTimer closer;
    // -1 means that the box has not been seen yet.
    int ticksAtOpen = -1;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer already runs before the dialog opens its box, so early rounds find nothing and
        // just wait.
        if (box == nullptr) return;
        if (ticksAtOpen < 0) ticksAtOpen = dialog.ticks;
        // If the box is first seen at tick 1, it stays open until tick 6 at the earliest.
        if (dialog.ticks < ticksAtOpen + 5) return;
        icon = box->icon();
        modality = box->windowModality();
        title = box->windowTitle();
        // The buttons belong to the box, so only their number is used after it has closed.
        buttons = box->buttons();
        ticksWhenClosed = dialog.ticks;
        // Stopped before the click, so no later round can act on a closing box.
        closer.stop();
        box->button(c.press)->click();
    });
    // Has to start before DoModal, which does not return until the dialog has ended.
    closer.start(5);
    const int result = host.DoModal(102, nullptr, dialog);
    EXPECT_EQ(result, 42);
    EXPECT_EQ(dialog.answer, c.expected);
    EXPECT_GE(ticksWhenClosed - ticksAtOpen, 5);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(title, QString("nubo"));
    EXPECT_EQ(buttons.size(), c.type == MB_YESNO ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxDuringTicks,
    ::testing::Values(BoxCase{MB_OK, QMessageBox::Ok, IDOK}, BoxCase{MB_YESNO, QMessageBox::Yes, IDYES},
                      BoxCase{MB_YESNO, QMessageBox::No, IDNO}),
    [](const auto& info) {
        return std::string(info.param.expected == IDOK ? "Ok" : info.param.expected == IDYES ? "Yes" : "No");
    });

// Both timers have the same period, so while timer 1 reaches 20 ticks, timer 2 would have had
// ample time to fire again if stopping it had failed.
TEST(ModalRun, TimersAreDeliveredByIdAndAKilledTimerStaysQuiet) {
    struct Counting : DialogEvents {
        bool OnInitDialog(Window& w) override {
            window = &w;
            w.SetTimer(1, 5);
            w.SetTimer(2, 5);
            return true;
        }
        void DestroyWindow() override { window->Destroy(); }
        void OnTimer(std::uint32_t id) override {
            ++counts[id];
            if (id == 2) window->KillTimer(2);  // a tick may stop its own timer
            // Ends the loop at the twentieth tick of timer 1. A tick delivered after EndDialog
            // would push the count past 20 and fail the test.
            if (counts[1] == 20) window->EndDialog(1);
        }
        Window* window = nullptr;
        std::map<std::uint32_t, int> counts;
    } dialog;
    qt::QtDialogHost host(Language::English);
    EXPECT_EQ(host.DoModal(102, nullptr, dialog), 1);
    EXPECT_EQ(dialog.counts[1], 20);
    EXPECT_EQ(dialog.counts[2], 1);
}

TEST(ModalRun, AMissingTemplateRunsNothing) {
    struct Never : DialogEvents {
        // The assignment both records the call and returns true.
        bool OnInitDialog(Window&) override { return called = true; }
        void DestroyWindow() override {}
        bool called = false;
    } dialog;
    qt::QtDialogHost host(Language::English);
    // An unknown template id gives -1 and the dialog's events are never asked to initialise.
    EXPECT_EQ(host.DoModal(9999, nullptr, dialog), -1);
    EXPECT_FALSE(dialog.called);
}

}  // namespace
}  // namespace nubo::test
