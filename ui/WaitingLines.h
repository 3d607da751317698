#pragma once
// The main window's periodic lines while nobody sees the window: the values their last round gave
// them and which lines still wait, so that they are formatted once, when the window shows.
#include <cstdint>
#include <string>

namespace nubo {

// What the text timer's round reads (totals, current rates, connect time).
struct RateLineValues {
    std::uint32_t bytesReceived = 0;
    std::uint32_t rateReceived = 0;
    std::uint32_t bytesSent = 0;
    std::uint32_t rateSent = 0;
    std::uint32_t connectSpeedBytes = 0;
    std::int64_t elapsed = 0;
    std::string entryName;
};

// What the average timer's round reads.
struct AverageLineValues {
    std::uint32_t received = 0;
    std::uint32_t sent = 0;
    std::uint32_t connectSpeedBytes = 0;
};

// The set of main-window controls (ids 1000 to 1031) that wait for their newest values.
class WaitingLines {
public:
    void Add(int id) { mask_ |= Bit(id); }
    // Whether `id` was waiting; it waits no more.
    bool Take(int id) {
        const bool waiting = (mask_ & Bit(id)) != 0;
        mask_ &= ~Bit(id);
        return waiting;
    }
    bool Any() const { return mask_ != 0; }
    void Clear() { mask_ = 0; }

private:
    static std::uint32_t Bit(int id) { return id >= 1000 && id < 1032 ? std::uint32_t{1} << (id - 1000) : 0; }
    std::uint32_t mask_ = 0;
};

}  // namespace nubo
