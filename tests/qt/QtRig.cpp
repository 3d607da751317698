/*
 * Joins the real Qt desktop with simulated services into one platform and drives modal windows
 * from inside their own loops. InitInstance and DoModal block, so the helpers start a 2 ms timer
 * first, and its callback acts once the wanted window is running. Pump and PumpUntil run the event
 * loop for tests that only need time to pass.
 */
#include "tests/qt/QtRig.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/MonitorApp.h"
#include "app/MonitorDlg.h"
#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"

namespace nubo::test {

// Members are built in the header's order: the world before the services that use it, and ports
// last because it takes their addresses.
QtRig::QtRig(Language language)
    : world(trace),
      system(world),
      clock(world),
      registry(world),
      ras(world),
      sound(world),
      launcher(world),
      help(world),
      host(world),
      files(world),
      traffic(world, registry, ras),
      pdh(world, traffic, system),
      tapi(world, traffic),
      desktop(language),
      ports(JoinPlatform(
          ServiceSet{&clock, &system, &registry, &ras, &sound, &launcher, &help, &host, &files, &pdh, &tapi},
          qt::DesktopHalf(desktop))) {
    system.language = language;
}

void QtRig::SetSetting(const std::string& name, std::uint32_t v) {
    const std::array<std::uint8_t, 4> bytes = PackLe32(v);
    registry.Put("HKCU\\Software\\Brindle\\Nubo", name, sim::SimValue{REG_DWORD, {bytes.begin(), bytes.end()}});
}

void QtRig::RunProgram(const std::function<void(qt::QtWindow&)>& during) {
    bool ran = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // A box shown during startup would block InitInstance, so it is answered here; one without
        // an OK button is rejected.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages.push_back(box->text().toStdString());
            box->button(QMessageBox::Ok) != nullptr ? box->button(QMessageBox::Ok)->click() : box->reject();
            return;
        }
        qt::QtWindow* window = desktop.dialogs.TopWindow();
        if (window == nullptr || !window->Running()) return;
        // Stopped first, because during may run nested loops in which the timer would fire again.
        poll.stop();
        ran = true;
        during(*window);
        // Skipped if during already closed the window.
        if (desktop.dialogs.TopWindow() == window && !window->Destroyed()) qt::EndProgram(desktop.dialogs, kCmdExit);
    });
    poll.start(2);
    CMonitorApp app(ports);
    app.InitInstance();
    EXPECT_TRUE(ran) << "the main window never ran";
}

void WhenDialogRuns(qt::QtDialogHost& host, const qt::QtWindow* below, std::function<void(qt::QtWindow&)> act) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, &host, below, act = std::move(act)] {
        qt::QtWindow* top = host.TopWindow();
        if (top == nullptr || top == below || !top->Running()) return;
        poll->stop();
        // Deleted later, since this code runs inside the timer's own signal.
        poll->deleteLater();
        act(*top);
    });
    poll->start(2);
}

QRect ControlRect(qt::QtWindow& window, int id) {
    const Rect r = window.GetRect(id);
    return QRect(r.left, r.top, r.Width(), r.Height());
}

void ClickControl(qt::QtWindow& window, int id) {
    QTest::mouseClick(window.Widget(), Qt::LeftButton, {}, ControlRect(window, id).center());
}

void Pump(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ms) Pump(5);
    // Asked once more, so a condition met during the last wait still counts.
    return done();
}

}  // namespace nubo::test
