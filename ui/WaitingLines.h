#pragma once
// The main window's periodic lines while nobody sees the window: the values their last round gave
// them and which lines still wait, so that they are formatted once, when the window shows.
#include <array>
#include <cstddef>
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

// The main-window controls that wait for their newest values: a handful, so a short list.
class WaitingLines {
public:
    void Add(int id) {
        if (Find(id) == count_ && count_ < ids_.size()) ids_[count_++] = id;
    }
    // Whether `id` was waiting; it waits no more.
    bool Take(int id) {
        const std::size_t i = Find(id);
        if (i == count_) return false;
        ids_[i] = ids_[--count_];
        return true;
    }
    bool Any() const { return count_ != 0; }
    void Clear() { count_ = 0; }

private:
    std::size_t Find(int id) const {
        std::size_t i = 0;
        while (i < count_ && ids_[i] != id) ++i;
        return i;
    }
    std::array<int, 16> ids_{};
    std::size_t count_ = 0;
};

}  // namespace nubo
