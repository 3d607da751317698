#include "logread/LogReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace nubo::logread {
namespace {

constexpr std::string_view kBegin = "BEGIN LOGGING...";
constexpr std::string_view kEnd = "END LOGGING...";

// The label each even line of a record must hold; the odd lines (and line 0's BEGIN) hold values.
constexpr std::string_view kLabels[18] = {
    kBegin, "ISP name:",
    {},     "Device used:",
    {},     "Connected at:",
    {},     "DisConnected at:",
    {},     "Difference (sec.):",
    {},     "Bytes sent / received (total):",
    {},     "Send / receive peaks:",
    {},     "Connect speed:",
    {},     kEnd,
};

bool IsLabel(std::string_view text) {
    // Every label ends in ':' or '.'; most values do not, and need no comparing.
    if (text.empty() || (text.back() != ':' && text.back() != '.')) return false;
    return std::find(std::begin(kLabels), std::end(kLabels), text) != std::end(kLabels);
}

// A decimal of the log: an optional minus sign and up to ten digits, within [lowest, highest].
bool ParseNumber(std::string_view& text, std::int64_t lowest, std::int64_t highest, std::int64_t& out) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    const std::size_t digitsFrom = i;
    std::int64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        if (i - digitsFrom >= 10) return false;
        value = value * 10 + (text[i] - '0');
        ++i;
    }
    if (i == digitsFrom) return false;
    if (negative) value = -value;
    if (value < lowest || value > highest) return false;
    out = value;
    text.remove_prefix(i);
    return true;
}

// A count: signed 32-bit as the writer puts it, or unsigned 32-bit, read as unsigned.
bool ParseCount(std::string_view& text, std::uint32_t& out) {
    std::int64_t value = 0;
    if (!ParseNumber(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max(),
                     value)) {
        return false;
    }
    out = static_cast<std::uint32_t>(value);
    return true;
}

bool ParseCountLine(std::string_view text, std::uint32_t& out) {
    return ParseCount(text, out) && text.empty();
}

bool ParseCountPair(std::string_view text, std::uint32_t& first, std::uint32_t& second) {
    if (!ParseCount(text, first) || text.empty() || text.front() != ' ') return false;
    text.remove_prefix(1);
    return ParseCount(text, second) && text.empty();
}

// One number of a time line and the blank after it.
bool ParseField(std::string_view& text, int maxDigits, int& out) {
    int digits = 0;
    int value = 0;
    while (digits < static_cast<int>(text.size()) && text[digits] >= '0' && text[digits] <= '9') {
        if (digits == maxDigits) return false;
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || static_cast<std::size_t>(digits) == text.size() || text[digits] != ' ') return false;
    text.remove_prefix(digits + 1);
    out = value;
    return true;
}

// "%d %m %Y %w %H %M %S": seven numbers, single blanks, a real day whose weekday matches. The
// last day whose weekday was worked out is kept in `checked`: most times fall on it.
bool ParseTime(std::string_view text, CivilTime& t, CivilTime& checked) {
    if (!ParseField(text, 2, t.date.day) || !ParseField(text, 2, t.date.month) || !ParseField(text, 4, t.date.year) ||
        !ParseField(text, 1, t.weekday) || !ParseField(text, 2, t.hour) || !ParseField(text, 2, t.minute)) {
        return false;
    }
    if (text.empty() || text.size() > 2) return false;
    t.second = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        t.second = t.second * 10 + (c - '0');
    }
    if (t.date.month < 1 || t.date.month > 12 || t.date.day < 1 ||
        t.date.day > DaysInMonth(t.date.year, t.date.month) || t.hour > 23 || t.minute > 59 || t.second > 60) {
        return false;
    }
    if (t.date == checked.date) return t.weekday == checked.weekday;
    if (t.weekday != WeekdayOf(t.date)) return false;
    checked = t;
    return true;
}

}  // namespace

namespace {

// Takes the line at the front of `bytes`, without its line end; false when no line end follows
// within kMaxLineLength bytes.
bool NextLine(std::string_view& bytes, std::string_view& line) {
    const std::size_t limit = std::min(bytes.size(), kMaxLineLength + 2);
    const void* found = std::memchr(bytes.data(), '\n', limit);
    if (found == nullptr) return false;
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    line = bytes.substr(0, length);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineLength) return false;
    bytes.remove_prefix(length + 1);
    return true;
}

// Takes `label` and its line end from the front of `bytes`.
bool NextLabel(std::string_view& bytes, std::string_view label) {
    if (bytes.size() < label.size() + 1 || bytes.compare(0, label.size(), label) != 0) return false;
    const char* after = bytes.data() + label.size();
    if (*after == '\n') {
        bytes.remove_prefix(label.size() + 1);
        return true;
    }
    if (*after == '\r' && bytes.size() >= label.size() + 2 && after[1] == '\n') {
        bytes.remove_prefix(label.size() + 2);
        return true;
    }
    return false;
}

// Line `Index` of a whole record, its label or value known when the code is built.
template <std::size_t Index, typename TakeValue>
bool TakeWholeLine(std::string_view& bytes, const TakeValue& takeValue) {
    constexpr std::string_view label = kLabels[Index];
    if constexpr (!label.empty()) {
        // A comparison of a known length, which the compiler writes out in place.
        constexpr std::size_t n = label.size();
        if (bytes.size() < n + 2) return NextLabel(bytes, label);
        if (std::memcmp(bytes.data(), label.data(), n) != 0) return false;
        const std::size_t end = bytes[n] == '\n' ? n + 1 : bytes[n] == '\r' && bytes[n + 1] == '\n' ? n + 2 : 0;
        if (end == 0) return false;
        bytes.remove_prefix(end);
        return true;
    } else {
        std::string_view line;
        if (!NextLine(bytes, line) || !takeValue(static_cast<int>(Index), line)) return false;
        // A name line may hold what the line-by-line reading takes for a label or a record's start.
        if constexpr (Index == 2 || Index == 4) return !line.ends_with(kBegin) && !IsLabel(line);
        return true;
    }
}

template <typename TakeValue, std::size_t... Index>
bool TakeWholeLines(std::string_view& bytes, const TakeValue& takeValue, std::index_sequence<Index...>) {
    return (TakeWholeLine<Index>(bytes, takeValue) && ...);
}

}  // namespace

std::size_t LogReader::TakeWholeRecord(std::string_view bytes) {
    // Only a record that lies whole in `bytes` and reads without a fault takes this way; anything
    // else is read again line by line, which tells what is wrong.
    const std::size_t size = bytes.size();
    const auto takeValue = [this](int index, std::string_view line) { return TakeValue(index, line); };
    if (!TakeWholeLines(bytes, takeValue, std::make_index_sequence<18>())) return 0;
    record_.line = line_ + 1;
    line_ += 18;
    state_ = State::InRecord;
    strayReported_ = false;
    Complete();
    return size - bytes.size();
}

void LogReader::Feed(std::string_view bytes) {
    while (!bytes.empty()) {
        // At a line's start, a whole record in view is read at once.
        if (carry_.empty() && !carryTooLong_ && state_ != State::InRecord && bytes.front() == 'B') {
            const std::size_t used = TakeWholeRecord(bytes);
            if (used != 0) {
                bytes.remove_prefix(used);
                continue;
            }
        }
        const void* found = std::memchr(bytes.data(), '\n', bytes.size());
        if (found == nullptr) {
            // Only the first kMaxLineLength + 1 bytes of a line are kept: enough to know it is too long.
            const std::size_t room = kMaxLineLength + 1 - std::min(carry_.size(), kMaxLineLength + 1);
            carry_.append(bytes.data(), std::min(room, bytes.size()));
            if (bytes.size() > room) carryTooLong_ = true;
            return;
        }
        const std::size_t length = static_cast<const char*>(found) - bytes.data();
        std::string_view text = bytes.substr(0, length);
        bytes.remove_prefix(length + 1);
        if (carry_.empty() && !carryTooLong_) {
            TakeLine(text, false);
        } else {
            const std::size_t room = kMaxLineLength + 1 - std::min(carry_.size(), kMaxLineLength + 1);
            carry_.append(text.data(), std::min(room, text.size()));
            const bool tooLong = carryTooLong_ || text.size() > room;
            TakeLine(carry_, tooLong);
            carry_.clear();
            carryTooLong_ = false;
        }
    }
}

void LogReader::Finish() {
    if (!carry_.empty() || carryTooLong_) {
        TakeLine(carry_, carryTooLong_);
        carry_.clear();
        carryTooLong_ = false;
    }
    if (state_ == State::InRecord) sink_.OnProblem(Problem{Fault::EndsInsideRecord, line_, record_.line, {}, 0});
    state_ = State::Outside;
    strayReported_ = false;
}

void LogReader::StartRecord() {
    state_ = State::InRecord;
    strayReported_ = false;
    index_ = 1;
    record_.line = line_;
}

void LogReader::Fail(Fault fault, std::string_view expected) {
    sink_.OnProblem(Problem{fault, line_, record_.line, expected, 0});
    state_ = State::Skipping;
}

void LogReader::TakeLine(std::string_view text, bool tooLong) {
    ++line_;
    if (text.size() > kMaxLineLength) {
        tooLong = true;
        text = text.substr(0, kMaxLineLength);
    }
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);

    if (!tooLong && text.ends_with(kBegin)) {
        // A write cut short leaves its tail glued to the next record's first line.
        const bool glued = text.size() != kBegin.size();
        if (state_ == State::InRecord) {
            sink_.OnProblem(Problem{Fault::NewRecordInside, line_, record_.line, {}, 0});
        } else if (glued && state_ == State::Outside && !strayReported_) {
            sink_.OnProblem(Problem{Fault::TextOutsideRecord, line_, 0, {}, 0});
        }
        StartRecord();
        return;
    }
    switch (state_) {
        case State::Outside:
            if (!text.empty() && !strayReported_) {
                sink_.OnProblem(Problem{Fault::TextOutsideRecord, line_, 0, {}, 0});
                strayReported_ = true;
            }
            return;
        case State::Skipping:
            if (!tooLong && text == kEnd) state_ = State::Outside;
            return;
        case State::InRecord:
            break;
    }
    if (tooLong) return Fail(Fault::LineTooLong);
    const std::string_view label = kLabels[index_];
    if (!label.empty() && text != label) {
        Fail(Fault::MissingLine, label);
    } else if (label.empty() && IsLabel(text)) {
        // A value line that holds a label: the value line itself is missing.
        Fail(Fault::MissingValue, kLabels[index_ - 1]);
    } else if (label.empty() && !TakeValue(index_, text)) {
        Fail(index_ == 6 || index_ == 8 ? Fault::BadTime : Fault::BadNumber);
    }
    if (state_ == State::Skipping) {
        // A broken record's own end closes it, so that text after it is reported again.
        if (text == kEnd) state_ = State::Outside;
        return;
    }
    if (index_ == 17) return Complete();
    ++index_;
}

bool LogReader::TakeValue(int index, std::string_view text) {
    switch (index) {
        case 2:
            record_.entryName.assign(text);
            return true;
        case 4:
            record_.deviceName.assign(text);
            return true;
        case 6:
            return ParseTime(text, record_.connected, checkedDay_);
        case 8:
            return ParseTime(text, record_.disconnected, checkedDay_);
        case 10: {
            std::int64_t value = 0;
            if (!ParseNumber(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                             value)) {
                return false;
            }
            record_.seconds = static_cast<std::int32_t>(value);
            return text.empty();
        }
        case 12:
            return ParseCountPair(text, record_.bytesSent, record_.bytesReceived);
        case 14:
            return ParseCountPair(text, record_.peakSent, record_.peakReceived);
        case 16:
            return ParseCountLine(text, record_.connectSpeedBps);
        default:
            return false;
    }
}

void LogReader::Complete() {
    state_ = State::Outside;
    const std::int64_t wanted = record_.seconds;
    std::int64_t starts[2];
    std::int64_t ends[2];
    const int startCount = zone_.Moments(record_.connected, starts);
    const int endCount = zone_.Moments(record_.disconnected, ends);
    // The pair of moments that the duration confirms picks the side of a clock change.
    for (int i = 0; i < startCount; ++i) {
        for (int j = 0; j < endCount; ++j) {
            if (ends[j] - starts[i] == wanted) {
                record_.start = starts[i];
                sink_.OnConnection(record_);
                return;
            }
        }
    }
    // A log written in another zone still reads when its lines agree as plain clock readings.
    const std::int64_t naive = NaiveSeconds(record_.disconnected) - NaiveSeconds(record_.connected);
    if (naive == wanted && startCount > 0) {
        record_.start = starts[0];
        sink_.OnConnection(record_);
        return;
    }
    const std::int64_t difference = startCount > 0 && endCount > 0 ? ends[endCount - 1] - starts[0] : naive;
    sink_.OnProblem(Problem{Fault::DurationContradicts, line_ - 7, record_.line, {}, difference});
}

}  // namespace nubo::logread
