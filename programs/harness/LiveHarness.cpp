// The core on the real Linux services with the simulated user interface and the real clock.
#include <limits>
#include <memory>
#include <vector>

#include "app/MonitorApp.h"
#include "platform/linux/LinuxServices.h"
#include "platform/sim/Scenario.h"
#include "platform/sim/SimPlatform.h"
#include "programs/harness/Harness.h"

namespace nubo {
namespace {

// Real services whose visible effects also go into the trace, as the simulated ones report them.
class TracingSound : public Sound {
public:
    TracingSound(sim::SimWorld& world, Sound& real) : world_(world), real_(real) {}
    void PlayFile(std::string_view fileName) override {
        world_.Trace("sound " + sim::Quote(fileName));
        real_.PlayFile(fileName);
    }

private:
    sim::SimWorld& world_;
    Sound& real_;
};

class TracingLauncher : public Launcher {
public:
    TracingLauncher(sim::SimWorld& world, Launcher& real) : world_(world), real_(real) {}
    bool Start(const LaunchRequest& request) override {
        std::string argv;
        for (const std::string& a : request.argv) argv += (argv.empty() ? "" : ",") + sim::Quote(a);
        // The launch comes before the trace line because the line also reports whether it
        // succeeded.
        const bool started = real_.Start(request);
        world_.Trace("exec " + sim::Quote(request.commandLine) + " argv=[" + argv +
                     "] show=" + std::to_string(request.show) + (started ? "" : " not started"));
        return started;
    }

private:
    sim::SimWorld& world_;
    Launcher& real_;
};

class TracingHelp : public Help {
public:
    TracingHelp(sim::SimWorld& world, Help& real) : world_(world), real_(real) {}
    void DisplayTopic(std::string_view helpFile) override {
        world_.Trace("help " + sim::Quote(helpFile));
        real_.DisplayTopic(helpFile);
    }

private:
    sim::SimWorld& world_;
    Help& real_;
};

}  // namespace

// Takes the real service half, swaps in the three given objects and joins it with the simulated
// desktop. Only their addresses are stored, so they must stay alive as long as the platform is
// used.
Platform MixPlatform(sim::SimPlatform& ui, linux_platform::LinuxServices& real, Sound& sound, Launcher& launcher,
                     Help& help) {
    ServiceSet services = linux_platform::ServiceHalf(real);
    services.sound = &sound;
    services.launcher = &launcher;
    services.help = &help;
    return JoinPlatform(services, ui.DesktopHalf());
}

std::uint64_t TraceCount(double value) {
    constexpr double kTwoTo64 = 18446744073709551616.0;
    // Written as a negation so that NaN, for which each comparison is false, also gives 0.
    if (!(value > 0)) return 0;
    // 2^64 is exact as a double while the largest 64-bit count is not, so the limit is tested
    // against 2^64 itself.
    if (value >= kTwoTo64) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(value);
}

int RunLive(const LiveOptions& options, std::ostream& trace, std::ostream& errors) {
    sim::SimPlatform ui(trace);
    sim::Scenario scenario(ui, errors);
    const std::string script = options.script.empty() ? std::string("start\n") : options.script;
    // Setup still runs on the virtual clock, so time spent there needs no real waiting, and a bad
    // script ends the run before the real services are made.
    if (!scenario.Load(script) || !scenario.RunSetup()) return 2;

    std::vector<std::string> args{options.programName};
    args.insert(args.end(), options.programArguments.begin(), options.programArguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must not change from here on. With one
    // program argument the count passed on is 2, and argv holds a third, null entry as its end
    // mark.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto real = linux_platform::MakeLinuxServices(static_cast<int>(args.size()), argv.data(), options.roots);
    real->SetMessageBoxes(ui.messageBoxes);
    TracingSound sound(ui.world, real->sound());
    TracingLauncher launcher(ui.world, real->launcher());
    TracingHelp help(ui.world, real->help());
    Platform ports = MixPlatform(ui, *real, sound, launcher, help);

    std::unique_ptr<PdhLibrary> counters;
    PdhQuery query;
    PdhCounter received;
    PdhCounter sent;
    // Each step needs the one before it. If one fails, no observer is installed and the run goes
    // on without counter lines.
    if (options.traceCounters && (counters = real->pdh().Load("pdh.dll")) != nullptr &&
        counters->OpenQuery(query) == 0 && counters->AddCounter(query, "\\RAS Total\\Bytes Received", received) == 0 &&
        counters->AddCounter(query, "\\RAS Total\\Bytes Transmitted", sent) == 0) {
        ui.world.afterTimer = [&](std::uint32_t id) {
            // Ticks of other timers give no counter line.
            if (id != 1) return;
            double rx = 0;
            double tx = 0;
            // Both counters belong to one query, so a single collection refreshes the pair before
            // either is read.
            if (counters->CollectQueryData(query) != 0 ||
                counters->GetFormattedCounterValue(received, PDH_FMT_DOUBLE, rx) != 0 ||
                counters->GetFormattedCounterValue(sent, PDH_FMT_DOUBLE, tx) != 0) {
                ui.world.Trace("counters unreadable");
                return;
            }
            ui.world.Trace("counters " + std::to_string(TraceCount(rx)) + " " + std::to_string(TraceCount(tx)));
        };
    }

    // UseRealTime goes on from the present counter, so the end is measured from it too: after a
    // setup that reached 250 ms, a 10 second run ends at 10250.
    const std::uint64_t endMs = ui.world.NowMs() + static_cast<std::uint64_t>(options.seconds) * 1000;
    ui.world.UseRealTime(endMs);
    // The script's time and input commands run first; then the program runs on until the end.
    bool scriptDone = false;
    ui.world.stepScript = [&] {
        // A step that uses up the run answers false even when script commands remain.
        if (!scriptDone && scenario.Step()) return ui.world.NowMs() < endMs;
        // Once the script has ended it is not stepped again; a later call only runs out whatever
        // time is left.
        scriptDone = true;
        if (ui.world.NowMs() < endMs) ui.world.RunUntil(endMs);
        return false;
    };
    {
        CMonitorApp app(ports);
        app.InitInstance();
    }
    // The observer refers to local counter objects that are destroyed before the simulated
    // platform, so it is taken off first.
    ui.world.afterTimer = nullptr;
    if (scenario.Failed()) return 2;
    ui.world.Trace("exit 0");
    return 0;
}

}  // namespace nubo
