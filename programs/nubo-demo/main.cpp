// nubo-demo: the real desktop front end on a simulated dial-up link with generated traffic.
// Usage: nubo-demo [/hide] [--seconds N] [--connect-after S] [--set NAME=VALUE]... [--trace]
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/MonitorApp.h"
#include "app/MonitorDlg.h"
#include "platform/Help.h"
#include "platform/LittleEndian.h"
#include "platform/WinTypes.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtStart.h"
#include "platform/qt/QuitSignals.h"
#include "platform/sim/SimRas.h"
#include "platform/sim/SimRegistry.h"
#include "platform/sim/SimShell.h"
#include "platform/sim/SimSystem.h"
#include "platform/sim/SimTelephonyData.h"
#include "platform/sim/SimWorld.h"
#include "programs/nubo-demo/DemoServices.h"

namespace {

// What the command line asks for. Parse fills it and clears ok at the first word it can't accept;
// main then prints the usage and returns 2 before any window or service exists.
struct Options {
    std::string arguments;
    int seconds = 0;
    int connectAfter = 3;
    bool trace = false;
    bool ok = true;
    // Settings stored before the start: a whole number as a REG_DWORD, anything else as text.
    std::vector<std::pair<std::string, std::string>> settings;
};

// Words that don't start with "--" are joined by single spaces into arguments, which DemoSystem
// hands to the program as its own command line; that is how "/hide" gets through. An option that
// needs a value but comes last fails the i + 1 test, falls to the "--" branch and is refused.
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if ((a == "--seconds" || a == "--connect-after") && i + 1 < argc) {
            char* end = nullptr;
            const long v = std::strtol(argv[++i], &end, 10);
            // strtol stops at the first character that isn't part of the number, so "12x" leaves
            // end on the x and is refused. The upper limit is 365 days, 31,536,000 seconds.
            if (*end != '\0' || v < 0 || v > 86'400 * 365) o.ok = false;
            (a == "--seconds" ? o.seconds : o.connectAfter) = static_cast<int>(v);
        } else if (a == "--set" && i + 1 < argc) {
            const std::string_view setting = argv[++i];
            // The split is at the first '=', so the value may hold more of them: "a=b=c" stores
            // "b=c" under a. A missing '=' or an empty name is refused; an empty value is kept as
            // text.
            const std::size_t eq = setting.find('=');
            if (eq == 0 || eq == std::string_view::npos) o.ok = false;
            if (o.ok) o.settings.emplace_back(setting.substr(0, eq), setting.substr(eq + 1));
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a.substr(0, 2) == "--") {
            o.ok = false;
        } else {
            o.arguments += (o.arguments.empty() ? "" : " ") + std::string(a);
        }
    }
    return o;
}

std::string ExePath(const char* argv0) {
    char buffer[4096];
    // readlink writes no terminating zero, so the string is built from the returned length. When
    // the call fails, the name the program was started by stands in.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string(argv0);
}

// Help opens the user guide of the user's language: the installed one, else the source tree's.
class DemoHelp : public nubo::Help {
public:
    // Languages other than Russian get the English guide.
    DemoHelp(std::string exePath, nubo::Language language)
        : exeDir_(QFileInfo(QString::fromStdString(exePath)).absolutePath()),
          language_(language == nubo::Language::Russian ? "ru" : "en") {}
    void DisplayTopic(std::string_view /*helpFile*/) override {
        // The folder relative to the executable is tried first, then the path compiled in. The
        // first existing page ends the search; with neither present the call does nothing.
        for (const QString& base : {exeDir_ + "/../share/doc/nubo/guide", QStringLiteral(NUBO_GUIDE_DIR)}) {
            const QString page = QDir(base).absoluteFilePath(language_ + "/index.html");
            if (QFileInfo::exists(page)) {
                QDesktopServices::openUrl(QUrl::fromLocalFile(page));
                return;
            }
        }
    }

private:
    QString exeDir_;
    QString language_;
};

}  // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    if (!options.ok) {
        std::cerr << "usage: nubo-demo [/hide] [--seconds N] [--connect-after S] [--set NAME=VALUE]... [--trace]\n";
        return 2;
    }
    nubo::qt::PrepareApplication();
    QApplication app(argc, argv);
    // With the tray icon the program can run with no window open, so closing the last one must not
    // end it.
    QApplication::setQuitOnLastWindowClosed(false);

    // A stream without a buffer discards what is written to it, which turns the trace off. It is
    // declared before the world so that it is destroyed after it.
    std::ostream silent(nullptr);
    nubo::sim::SimWorld world(options.trace ? std::cerr : silent);
    nubo::demo::RealClock clock;
    nubo::demo::DemoSystem system(ExePath(argv[0]), options.arguments, "nubo-demo");
    nubo::demo::TrafficSource traffic;
    nubo::demo::DemoPdhLoader pdh(traffic);
    nubo::demo::DemoTapiLoader tapi(traffic);
    nubo::sim::SimRegistry registry(world);
    nubo::sim::SimRas ras(world);
    nubo::sim::SimSound sound(world);
    nubo::sim::SimLauncher launcher(world);
    DemoHelp help(ExePath(argv[0]), system.UserLanguage());
    nubo::sim::SimHostInfo host(world);
    nubo::sim::SimFiles files(world);
    nubo::qt::QtDesktop desktop(system.UserLanguage());
    // The set holds addresses of the locals above. They must stay declared before the monitor, so
    // that they are destroyed after it.
    const nubo::ServiceSet services{&clock, &system, &registry, &ras, &sound, &launcher,
                                    &help,  &host,   &files,    &pdh, &tapi};
    nubo::Platform ports = nubo::JoinPlatform(services, nubo::qt::DesktopHalf(desktop));

    for (const auto& [name, value] : options.settings) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(value.c_str(), &end, 10);
        nubo::sim::SimValue stored;
        // "42" becomes a number; "4294967296" is above 32 bits and stays text, as do "12x" and the
        // empty value.
        if (!value.empty() && *end == '\0' && number <= 0xFFFFFFFFul) {
            const auto n = static_cast<std::uint32_t>(number);
            // The low byte goes first: 258 is stored as 2, 1, 0, 0.
            const std::array<std::uint8_t, 4> bytes = nubo::PackLe32(n);
            stored = {nubo::REG_DWORD, {bytes.begin(), bytes.end()}};
        } else {
            stored = {nubo::REG_SZ, std::vector<std::uint8_t>(value.begin(), value.end())};
            // Stored text carries its terminating zero, so "abc" takes four bytes.
            stored.data.push_back(0);
        }
        registry.Put("HKCU\\Software\\Brindle\\Nubo", name, stored);
        // The demo's files live in memory: a skin named on the command line is read from disk once.
        if (name == "skin_file") {
            QFile in(QString::fromStdString(value));
            // The content is filed under the same name the setting holds, so looking up that name
            // finds it. A file that can't be opened adds nothing.
            if (in.open(QIODevice::ReadOnly)) files.files[value] = in.readAll().toStdString();
        }
    }

    // The link dials for a second, then stays up until the user hangs up.
    const std::string entry = "Demo ISP";
    ras.phoneBook = {entry, "Backup line"};
    // The timers fire only once the event loop runs, and they capture main's locals by reference.
    // With the default of 3 the link is added after 3 seconds and connected after 4.
    QTimer::singleShot(options.connectAfter * 1000, [&] { ras.AddLink(entry, "Demo modem", 0); });
    QTimer::singleShot(options.connectAfter * 1000 + 1000, [&] {
        // Traffic starts only if the state change is accepted; otherwise the counters stay without
        // a running source.
        if (ras.SetState(entry, nubo::RASCS_Connected)) traffic.Start();
    });
    // Zero, the default, means no time limit. The timed end and the signals below both go through
    // EndProgram with the same exit command.
    if (options.seconds > 0) {
        QTimer::singleShot(options.seconds * 1000, [&] { nubo::qt::EndProgram(desktop.dialogs, nubo::kCmdExit); });
    }

    nubo::qt::EndProgramOnSignals(desktop.dialogs, nubo::kCmdExit);
    nubo::CMonitorApp monitor(ports);
    monitor.InitInstance();
    return 0;
}
