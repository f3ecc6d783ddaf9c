#pragma once
// Reads a link out of what a drop or the clipboard offers, in the order browsers and file managers
// offer it: a link with its title, a list of addresses or files, plain text.
#include <optional>

#include "pages/import/DroppedLinks.h"

class QMimeData;

namespace tramel {

std::optional<DroppedLink> LinkOfMimeData(const QMimeData& data);
// The address a drop offers as it is, in the same order, without reading a dropped file: a local file
// stays its "file:" address.
std::optional<std::string> AddressOfMimeData(const QMimeData& data);

}  // namespace tramel
