// nubo-qt-counter-loop IFNAME [PERIOD_MS]
// The least a Qt tray program costs at the monitor's period: a QApplication with a tray icon whose
// one QTimer reads the link's two byte counters, and nothing else. Between it and the bare counter
// loop lies what Qt's event loop itself costs per wake-up.

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "PlainTrayIcon.h"
#include "SysfsCounter.h"

using nubo::bench::OpenLoopLink;
using nubo::bench::PlainTrayIcon;
using nubo::bench::ReadCounter;

int main(int argc, char** argv) {
    const auto link = OpenLoopLink(argc, argv);
    if (!link) return argc < 2 ? 2 : 1;
    QApplication app(argc, argv);
    QSystemTrayIcon icon{PlainTrayIcon()};
    icon.show();
    volatile unsigned long long sink = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { sink = sink + ReadCounter(link->rx) + ReadCounter(link->tx); });
    timer.start(link->periodMs);
    return QApplication::exec();
}
