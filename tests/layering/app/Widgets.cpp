#include <QWidget>

#include "app/MonitorDlg.h"
