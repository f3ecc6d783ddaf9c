#pragma once
// Reads a link out of what a drop or the clipboard offers, in the order browsers and file managers
// offer it: a link with its title, a list of addresses or files, plain text.
#include <optional>

#include "pages/import/DroppedLinks.h"

class QMimeData;

namespace tramel {

std::optional<DroppedLink> LinkOfMimeData(const QMimeData& data);

}  // namespace tramel
