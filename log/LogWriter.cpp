// Appending the record of the connection that just ended to the connection log.
#include <optional>

#include "app/MonitorDlg.h"
#include "log/LogFile.h"
#include "log/LogRecord.h"

namespace nubo {

void CMonitorDlg::WriteLogRecord() {
    Clock& clock = platform_.clock;
    // Read once: the same moment gives the disconnect line and the duration.
    const std::int64_t now = clock.Now();

    LogRecordValues values;
    values.entryName = entryName;
    values.deviceName = deviceName;
    values.connectTime = connectTime;
    values.disconnectTime = now;
    values.connectLocal = clock.LocalTime(connectTime);
    values.disconnectLocal = clock.LocalTime(now);
    values.bytesSent = stats.bytesSent;
    values.bytesReceived = stats.bytesReceived;
    values.peakSent = stats.peakSent;
    values.peakReceived = stats.peakReceived;
    values.connectSpeedBps = stats.connectSpeedBps;
    const std::string record = BuildLogRecord(values);

    // The file is closed before the message box opens: timer ticks go on inside it.
    const std::optional<FileError> failure = AppendRecord(platform_.files, settings.log_file, record);
    if (failure) ShowError(LogFileErrorMessage(settings.log_file, failure->text), ErrorKind::Notice);
}

}  // namespace nubo
