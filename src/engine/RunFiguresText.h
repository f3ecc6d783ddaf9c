#pragma once
// The run's figures as the window's strip shows them, in the user's language.
#include <string>

#include "engine/RunSummary.h"

namespace tramel {

// "12/1600 files · 3.4MB · 250KB/s · 2:10 left"; the time left is missing while it is unknown, and
// "paused" stands in its place while the run is paused.
std::string RunFiguresText(const RunFigures& figures, char lang);

// "3 given up"; empty while nothing was given up.
std::string GivenUpText(int count, char lang);

}  // namespace tramel
