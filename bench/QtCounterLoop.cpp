// nubo-qt-counter-loop IFNAME [PERIOD_MS]
// The least a Qt tray program costs at the monitor's period: a QApplication with a tray icon whose
// one QTimer reads the link's two byte counters, and nothing else. Between it and the bare counter
// loop lies what Qt's event loop itself costs per wake-up.

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SysfsCounter.h"

using nubo::bench::OpenCounter;
using nubo::bench::ReadCounter;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: nubo-qt-counter-loop IFNAME [PERIOD_MS]\n");
        return 2;
    }
    const int periodMs = argc > 2 ? std::atoi(argv[2]) : 300;
    const int rx = OpenCounter(argv[1], "rx_bytes");
    const int tx = OpenCounter(argv[1], "tx_bytes");
    if (rx < 0 || tx < 0) {
        std::fprintf(stderr, "no counters for %s\n", argv[1]);
        return 1;
    }
    QApplication app(argc, argv);
    QPixmap picture(16, 16);
    picture.fill(Qt::darkBlue);
    QSystemTrayIcon icon{QIcon(picture)};
    icon.show();
    volatile unsigned long long sink = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { sink = sink + ReadCounter(rx) + ReadCounter(tx); });
    timer.start(periodMs);
    return QApplication::exec();
}
