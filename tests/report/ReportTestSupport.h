#pragma once
// Shared pieces of the report tests: log text from the monitor's own writer, a sink that keeps
// what the reader gave, and a TZ setting that lasts one test.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "log/LogRecord.h"
#include "logread/LogReader.h"

namespace nubo::report_test {

struct Moment {
    int year, month, day, hour, minute, second;
};

// The record the monitor writes for a connection between two local times of the process's zone.
inline std::string MonitorRecord(std::string_view entry, const Moment& from, const Moment& to, std::uint32_t sent,
                                 std::uint32_t received, std::string_view device = "ttyUSB0", int fromIsDst = -1,
                                 int toIsDst = -1) {
    const auto seconds = [](const Moment& m, int isdst) {
        std::tm t{};
        t.tm_year = m.year - 1900;
        t.tm_mon = m.month - 1;
        t.tm_mday = m.day;
        t.tm_hour = m.hour;
        t.tm_min = m.minute;
        t.tm_sec = m.second;
        t.tm_isdst = isdst;
        return static_cast<std::int64_t>(std::mktime(&t));
    };
    const auto local = [](std::int64_t s) {
        const std::time_t value = static_cast<std::time_t>(s);
        std::tm out{};
        localtime_r(&value, &out);
        return out;
    };
    LogRecordValues v;
    v.entryName = entry;
    v.deviceName = device;
    v.connectTime = seconds(from, fromIsDst);
    v.disconnectTime = seconds(to, toIsDst);
    v.connectLocal = local(v.connectTime);
    v.disconnectLocal = local(v.disconnectTime);
    v.bytesSent = sent;
    v.bytesReceived = received;
    v.peakSent = 3120;
    v.peakReceived = 6950;
    v.connectSpeedBps = 115200;
    return BuildLogRecord(v);
}

class KeepingSink : public logread::LogSink {
public:
    void OnConnection(const logread::Connection& c) override { connections.push_back(c); }
    void OnProblem(const logread::Problem& p) override { problems.push_back(p); }
    std::vector<logread::Connection> connections;
    std::vector<logread::Problem> problems;
};

// Sets TZ for the life of the object.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedZone() {
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ScopedZone(const ScopedZone&) = delete;
    ScopedZone& operator=(const ScopedZone&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace nubo::report_test
