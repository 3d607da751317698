/*
 * Renders a finished connection as 18 lines: a begin line, eight pairs of label and value, and an
 * end line. LogReader compares the labels byte for byte and finds values by their position, so a
 * change to a label or to the order here must be made in its kLabels and TakeValue too.
 */
#include "log/LogRecord.h"

#include <array>

#include "resources/Messages.h"

namespace nubo {
namespace {

// Numbers go out as signed 32-bit decimals: a count of 2^31 or more reads negative.
std::string Signed32(std::int64_t value) {
    // The low 32 bits are kept and reread as signed: 3000000000 is written as -1294967296, which
    // the reader's ParseCount casts back to 3000000000.
    return std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

// A name is one value line: a line break inside it would split the record, so it becomes a blank.
std::string OneLine(std::string_view text) {
    std::string out(text);
    // Each break byte becomes its own blank, so CR LF turns into two and the length stays the
    // same.
    for (char& c : out) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    return out;
}

void AddLine(std::string& record, std::string_view line) {
    record += line;
    record += kLogLineEnd;
}

}  // namespace

std::string FormatLogTime(const std::tm& local) {
    std::array<char, 64> buffer{};
    // A four-digit year gives 21 characters, as in "01 01 1970 4 00 00 00"; strftime returns 0
    // when the text does not fit, which would give an empty string.
    const std::size_t length = std::strftime(buffer.data(), buffer.size(), "%d %m %Y %w %H %M %S", &local);
    return std::string(buffer.data(), length);
}

std::string BuildLogRecord(const LogRecordValues& v) {
    std::string record;
    record.reserve(256 + v.entryName.size() + v.deviceName.size());
    AddLine(record, "BEGIN LOGGING...");
    AddLine(record, "ISP name:");
    AddLine(record, OneLine(v.entryName));
    AddLine(record, "Device used:");
    AddLine(record, OneLine(v.deviceName));
    AddLine(record, "Connected at:");
    AddLine(record, FormatLogTime(v.connectLocal));
    AddLine(record, "DisConnected at:");
    AddLine(record, FormatLogTime(v.disconnectLocal));
    AddLine(record, "Difference (sec.):");
    // The reader checks this duration against the two time lines, so all three must come from the
    // same two moments.
    AddLine(record, Signed32(v.disconnectTime - v.connectTime));
    AddLine(record, "Bytes sent / received (total):");
    // Exactly one blank parts the two counts; ParseCountPair accepts nothing else.
    AddLine(record, Signed32(v.bytesSent) + " " + Signed32(v.bytesReceived));
    AddLine(record, "Send / receive peaks:");
    AddLine(record, Signed32(v.peakSent) + " " + Signed32(v.peakReceived));
    AddLine(record, "Connect speed:");
    AddLine(record, Signed32(v.connectSpeedBps));
    AddLine(record, "END LOGGING...");
    return record;
}

std::string LogFileErrorMessage(std::string_view path, std::string_view systemText) {
    return SorryMessage("write to the log file " + std::string(path), ":\n" + std::string(systemText));
}

}  // namespace nubo
