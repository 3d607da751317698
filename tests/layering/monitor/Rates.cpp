#include "monitor/Rates.h"

#include "platform/Registry.h"
