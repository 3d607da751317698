// nubo-qt-counter-loop IFNAME [PERIOD_MS]
// The least a Qt tray program costs at the monitor's period: a QApplication with a tray icon whose
// one QTimer reads the link's two byte counters, and nothing else. Between it and the bare counter
// loop lies what Qt's event loop itself costs per wake-up.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int OpenCounter(const std::string& link, const char* name) {
    const std::string path = "/sys/class/net/" + link + "/statistics/" + name;
    return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

unsigned long long Read(int fd) {
    char buf[32];
    const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
    buf[n > 0 ? n : 0] = '\0';
    return std::strtoull(buf, nullptr, 10);
}

}  // namespace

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
    QObject::connect(&timer, &QTimer::timeout, [&] { sink = sink + Read(rx) + Read(tx); });
    timer.start(periodMs);
    return QApplication::exec();
}
