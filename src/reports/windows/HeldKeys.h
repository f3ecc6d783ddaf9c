#pragma once
// The keys that change how the report is opened, as the user holds them down.
#include "reports/ReportCreator.h"

namespace tramel {

// Shift and Ctrl as held down at this moment.
ReportKeys HeldReportKeys();

}  // namespace tramel
