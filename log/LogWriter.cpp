#include "app/MonitorDlg.h"

namespace nubo {

// The record writer arrives with the connection log work.
void CMonitorDlg::WriteLogRecord() {}

}  // namespace nubo
