#pragma once
// Reads the connection log back: bytes in, in pieces of any size, connection records out. Every
// malformed or cut record is reported with its line and skipped; reading goes on at the next
// "BEGIN LOGGING..." line, also one glued to the tail of a cut record. Memory stays bounded: one
// record and one line of at most kMaxLineLength.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "logread/CivilTime.h"

namespace nubo::logread {

struct Connection {
    std::string entryName;
    std::string deviceName;
    CivilTime connected;
    CivilTime disconnected;
    // Seconds since 1970 of the connect time; the disconnect is `start + seconds`.
    std::int64_t start = 0;
    std::int32_t seconds = 0;
    // Counts are unsigned 32-bit: the log writes 2^31 and more as negative numbers.
    std::uint32_t bytesSent = 0;
    std::uint32_t bytesReceived = 0;
    std::uint32_t peakSent = 0;
    std::uint32_t peakReceived = 0;
    std::uint32_t connectSpeedBps = 0;
    std::uint64_t line = 0;  // the line of its "BEGIN LOGGING..."
};

enum class Fault {
    EndsInsideRecord,     // the text ends before "END LOGGING..." (a write cut short)
    NewRecordInside,      // "BEGIN LOGGING..." before the record's end (alone or after its cut tail)
    MissingLine,          // a label line is not the one the record needs there
    MissingValue,         // a label follows a label: the value line between them is missing
    BadNumber,            // a count, duration or speed that does not parse
    BadTime,              // a time line that does not parse or names no real day
    DurationContradicts,  // the duration is not the difference of the two times
    LineTooLong,          // a line longer than kMaxLineLength inside a record
    TextOutsideRecord,    // text between records (reported once per run of such lines)
};

struct Problem {
    Fault fault = Fault::MissingLine;
    std::uint64_t line = 0;        // where the fault shows
    std::uint64_t recordLine = 0;  // the record's first line (0 for text outside a record)
    // The expected label (MissingLine), the label without its value (MissingValue); for DurationContradicts the times'
    // difference in seconds.
    std::string_view expected;
    std::int64_t difference = 0;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void OnConnection(const Connection& connection) = 0;
    virtual void OnProblem(const Problem& problem) = 0;
};

inline constexpr std::size_t kMaxLineLength = 4096;

class LogReader {
public:
    LogReader(LogSink& sink, const LocalZone& zone) : sink_(sink), zone_(zone) {}
    LogReader(const LogReader&) = delete;
    LogReader& operator=(const LogReader&) = delete;

    // Takes the next bytes of the text; a line may be split over any number of calls.
    void Feed(std::string_view bytes);
    // The text has ended: a last line without a line end is read, an open record is reported cut.
    void Finish();

    std::uint64_t Lines() const { return line_; }

private:
    enum class State { Outside, InRecord, Skipping };

    // The bytes a whole, sound record at the front of `bytes` takes, 0 when there is none.
    std::size_t TakeWholeRecord(std::string_view bytes);
    void TakeLine(std::string_view text, bool tooLong);
    void StartRecord();
    void Fail(Fault fault, std::string_view expected = {});
    bool TakeValue(int index, std::string_view text);
    void Complete();

    LogSink& sink_;
    const LocalZone& zone_;
    State state_ = State::Outside;
    bool strayReported_ = false;
    int index_ = 0;  // the line of the record to come, 0 to 17
    std::uint64_t line_ = 0;
    std::string carry_;  // the start of a line split over pieces
    bool carryTooLong_ = false;
    Connection record_;
    CivilTime checkedDay_{{0, 0, 0}, 0, 0, 0, 0};  // a day whose weekday is known
};

}  // namespace nubo::logread
