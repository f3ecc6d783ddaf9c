#pragma once
// One tag of a page with link texts replaced in it, kept as the original bytes and the list of
// replaced places, so that thousands of replacements in one long tag cost no copy of the tag each.
#include <map>
#include <string>
#include <string_view>

namespace tramel {

class TagEdits {
public:
    explicit TagEdits(std::string_view original) : original_(original) {}

    // Whether a replaced place overlaps the original bytes [first, last].
    bool touches(size_t first, size_t last) const;
    // Replaces the original bytes [start, end), which no earlier replacement touches, by `text`;
    // `text` must outlive this object.
    void replace(size_t start, size_t end, std::string_view text);
    // The tag as it stands now, around the replacement at `start`: up to `reach` bytes on either side
    // of the replacing text. `textAt` receives where that text begins in the result.
    std::string around(size_t start, size_t reach, size_t& textAt) const;
    std::string text() const;

private:
    struct Replaced {
        size_t end;
        std::string_view text;
    };
    using Places = std::map<size_t, Replaced>;  // by original start

    std::string before(Places::const_iterator place, size_t reach) const;
    std::string after(Places::const_iterator place, size_t reach) const;

    std::string_view original_;
    Places places_;
};

}  // namespace tramel
