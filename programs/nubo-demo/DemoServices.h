#pragma once
// What nubo-demo puts behind the ports the simulated platform leaves empty: the wall clock, the
// system, and counter and telephony libraries fed by a generated link.
#include <chrono>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/PerfData.h"
#include "platform/SystemInfo.h"
#include "platform/Telephony.h"

namespace nubo::demo {

class RealClock : public Clock {
public:
    std::int64_t Now() override;
    std::tm LocalTime(std::int64_t t) override;
};

class DemoSystem : public SystemInfo {
public:
    DemoSystem(std::string exePath, std::string arguments, std::string title)
        : exePath_(std::move(exePath)), arguments_(std::move(arguments)), title_(std::move(title)) {}
    std::uint32_t PlatformId() override;
    std::string CommandLine() override { return "\"" + exePath_ + "\"" + (arguments_.empty() ? "" : " " + arguments_); }
    std::string Arguments() override { return arguments_; }
    std::string ApplicationTitle() override { return title_; }
    Language UserLanguage() override;
    void TrimWorkingSet() override;

private:
    std::string exePath_;
    std::string arguments_;
    std::string title_;
};

// The generated traffic: about 4 kB/s in and 1 kB/s out, swelling and ebbing, while the link is up.
class TrafficSource {
public:
    void Start() { up_ = true, start_ = std::chrono::steady_clock::now(); }
    void Stop() { up_ = false; }
    bool Up() const { return up_; }
    double Received();
    double Sent();
    std::uint32_t speedBps = 115200;

private:
    double Seconds() const;
    bool up_ = false;
    std::chrono::steady_clock::time_point start_;
};

class DemoPdhLoader : public PdhLoader {
public:
    explicit DemoPdhLoader(TrafficSource& traffic) : traffic_(traffic) {}
    std::unique_ptr<PdhLibrary> Load(std::string_view fileName) override;

private:
    TrafficSource& traffic_;
};

class DemoTapiLoader : public TapiLoader {
public:
    explicit DemoTapiLoader(TrafficSource& traffic) : traffic_(traffic) {}
    std::unique_ptr<TapiLibrary> Load(std::string_view fileName) override;

private:
    TrafficSource& traffic_;
};

}  // namespace nubo::demo
