#pragma once
// The text of one connection-log record, built from the values of the connection that ended.
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace nubo {

struct LogRecordValues {
    std::string_view entryName;
    std::string_view deviceName;
    // Seconds since 1970 and the same moments as local time.
    std::int64_t connectTime = 0;
    std::int64_t disconnectTime = 0;
    std::tm connectLocal{};
    std::tm disconnectLocal{};
    std::uint32_t bytesSent = 0;
    std::uint32_t bytesReceived = 0;
    std::uint32_t peakSent = 0;
    std::uint32_t peakReceived = 0;
    std::uint32_t connectSpeedBps = 0;
};

// The line end of the log file, on every platform.
inline constexpr std::string_view kLogLineEnd = "\r\n";

// "%d %m %Y %w %H %M %S" of a local time, without a line end.
std::string FormatLogTime(const std::tm& local);

// The 18 lines of one record, each ended by CR LF.
std::string BuildLogRecord(const LogRecordValues& values);

// The message shown when the record cannot be written to `path`.
std::string LogFileErrorMessage(std::string_view path, std::string_view systemText);

}  // namespace nubo
