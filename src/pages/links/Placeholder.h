#pragma once
// Placeholder pages: a small page saved in place of a link that was not followed. It names the
// link's address, so that dragging it onto the program continues the link later, and a list file
// "Tramel.lst" beside it keeps the page's link table for that moment.
#include <filesystem>
#include <string>
#include <string_view>

#include "pages/links/LinkTable.h"
#include "platform/FileWriter.h"

namespace tramel {

// The page's bytes for `address` (mark letter already removed), written as an attribute text (blanks,
// quotes and brackets as character references) so that it reads back as it was. `fileName` is the
// placeholder's own file name; `lang` 'g' gives the German texts, anything else the English ones.
std::string PlaceholderPage(std::string_view address, std::string_view fileName, char lang);

// The bytes of "Tramel.lst": one line per entry, the local path, "|", the address without mark letter.
std::string LinkListFile(const LinkTable& table);

// Writes the placeholder for `url` (a leading mark letter "o" or "k" is dropped) at `pageDir` +
// `savelink`, and, when `table` is given and not empty, "Tramel.lst" beside it, through `writer`.
// Directories are made as needed; a failure to write is ignored as the page is only a convenience.
// Returns false, writing nothing, when `savelink` leads outside `pageDir`. The caller counts the page as
// a finished item.
bool savelocalHTML(const std::filesystem::path& pageDir, std::string_view savelink, std::string_view url,
                   const LinkTable* table, char lang, FileWriter& writer);

}  // namespace tramel
