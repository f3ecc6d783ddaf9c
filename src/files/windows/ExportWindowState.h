#pragma once
// What the export window keeps between clicks, shared by its files.
#include <string>

#include "files/windows/ExportWindow.h"

namespace tramel {

struct TExportForm::State {
    explicit State(ExportWindowContext c) : context(std::move(c)) {}
    ExportWindowContext context;
    std::string destination;
    bool destinationChecked = false;
    bool pickMode = false;
    bool viewersLookedUp = false;
};

}  // namespace tramel
