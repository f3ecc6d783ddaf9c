#pragma once
// The addresses of a srcset value ("a.jpg 1x, b.jpg 2x"), read by HTML's rules for candidate lists:
// an address runs up to a blank, commas at its end part it from the next, and its descriptors run up
// to a comma outside parentheses.
#include <string_view>
#include <utility>
#include <vector>

namespace tramel {

// Where each candidate's address stands in `value`: [first, second).
std::vector<std::pair<size_t, size_t>> SrcsetCandidates(std::string_view value);

}  // namespace tramel
