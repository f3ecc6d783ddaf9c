#pragma once
// The stylesheets written into a page between <style> and </style>. Page extraction and page
// rewriting both find them here, so a stylesheet's address is rewritten exactly where it was read.
// What stands inside a script is never taken for a style block.
#include <string_view>
#include <utility>
#include <vector>

namespace tramel {

// Where the text of each style block stands in `page`: [first, second), the tags left out.
std::vector<std::pair<size_t, size_t>> StyleBlocks(std::string_view page);

}  // namespace tramel
