#include "platform/Window.h"
#include "platform/qt/QtWindow.h"
