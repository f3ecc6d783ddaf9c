/*
 * Reads the freshness text as a date, trying the form with a time of day first.
 */
#include "engine/Freshness.h"

#include "platform/Clock.h"

namespace tramel {

std::optional<std::time_t> Freshness::ConditionDate() const {
    if (text_.empty() || text_ == "1" || text_ == "0" || text_ == "-1") return std::nullopt;
    if (auto when = ParseShortDateTime(text_)) return when;
    return ParseShortDate(text_);
}

}  // namespace tramel
