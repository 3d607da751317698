// Writes a connection log of N records through the monitor's own record writer, for the report
// benchmark. Usage: nubo_loggen N FILE. Times are UTC; no connection spans midnight, so that a
// plain per-month sum of the records gives the same totals as nubo-report's split.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <string>

#include "log/LogRecord.h"

namespace {

std::tm Utc(std::int64_t seconds) {
    const std::time_t value = static_cast<std::time_t>(seconds);
    std::tm out{};
    gmtime_r(&value, &out);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: nubo_loggen N FILE\n", stderr);
        return 2;
    }
    const long long count = std::atoll(argv[1]);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    const char* const entries[] = {"Office", "Home ISP", "Mobile", "Satellite"};
    const char* const devices[] = {"ttyS0", "ttyUSB0", "wwan0", "ppp0"};
    std::mt19937_64 random(17);
    std::int64_t at = 946684800;  // 2000-01-01 00:00:00
    std::string buffer;
    for (long long i = 0; i < count; ++i) {
        at += 60 + static_cast<std::int64_t>(random() % 7200);
        std::int64_t length = 30 + static_cast<std::int64_t>(random() % 10800);
        if ((at + length) / 86400 != at / 86400) at = (at / 86400 + 1) * 86400 + 600;
        if ((at + length) / 86400 != at / 86400) length = 86400 - 1 - at % 86400;
        nubo::LogRecordValues v;
        const std::size_t which = static_cast<std::size_t>(random() % 4);
        v.entryName = entries[which];
        v.deviceName = devices[which];
        v.connectTime = at;
        v.disconnectTime = at + length;
        v.connectLocal = Utc(v.connectTime);
        v.disconnectLocal = Utc(v.disconnectTime);
        v.bytesSent = static_cast<std::uint32_t>(random() % 20000000);
        v.bytesReceived = static_cast<std::uint32_t>(random() % 200000000);
        v.peakSent = static_cast<std::uint32_t>(random() % 7000);
        v.peakReceived = static_cast<std::uint32_t>(random() % 7000);
        v.connectSpeedBps = 115200;
        buffer += nubo::BuildLogRecord(v);
        if (buffer.size() > (1u << 20)) {
            std::fwrite(buffer.data(), 1, buffer.size(), out);
            buffer.clear();
        }
        at += length;
    }
    std::fwrite(buffer.data(), 1, buffer.size(), out);
    return std::fclose(out) == 0 ? 0 : 1;
}
