#pragma once
// How a transfer checks its document against what is already there (entry field 6): "1" compares the
// announced size with the local copy before loading, "0" and "-1" check nothing, empty likewise; any
// other text is the local date and time of a cached copy, sent as if-modified-since.
#include <ctime>
#include <optional>
#include <string>

namespace tramel {

class Freshness {
public:
    Freshness() = default;
    explicit Freshness(std::string text) : text_(std::move(text)) {}

    // The entry field as it is written back into a list.
    const std::string& Text() const { return text_; }
    // The size of the local copy is compared with the announced one when the headers arrive.
    bool ChecksSize() const { return text_ == "1"; }
    // The cache may replace the mode by the date of its copy.
    bool ConsultsCache() const { return text_ == "0" || text_ == "1"; }
    // The date sent as if-modified-since, when the text is one.
    std::optional<std::time_t> ConditionDate() const;
    // What the completion policy takes for a sent date condition: any text of two or more characters
    // (so "-1" too), whether or not it could be read as a date.
    bool LooksDated() const { return text_.size() >= 2; }

    bool operator==(const Freshness&) const = default;

private:
    std::string text_ = "0";
};

}  // namespace tramel
