// Separated fields with double-quote quoting: the format of every work item, log line and cache line.
#include "engine/text/StrDiv.h"

namespace tramel {

FieldReader::FieldReader(std::string_view text, std::string_view sep, std::string_view quote)
    : text_(text),
      sep_(sep.empty() ? ';' : sep.front()),
      quote_(quote.empty()      ? '"'
             : quote.size() > 1 ? -1
                                : static_cast<unsigned char>(quote.front())) {}

bool FieldReader::Next(std::string* field) {
    if (finished_) return false;
    if (field) field->clear();
    for (size_t i = pos_; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c == sep_ && !inQuote_) {
            pos_ = i + 1;
            return true;
        }
        if (static_cast<unsigned char>(c) != quote_) {
            if (field) field->push_back(c);
            continue;
        }
        // A doubled quote stands for nothing and leaves the quoting as it was.
        if (i + 1 < text_.size() && text_[i + 1] == c)
            ++i;
        else
            inQuote_ = !inQuote_;
    }
    pos_ = text_.size();
    finished_ = true;
    return true;
}

namespace {

// The empty text, and a text shorter than the index, are their own field.
bool IsOwnField(std::string_view text, int index) {
    return text.empty() || text.size() < static_cast<size_t>(index);
}

}  // namespace

std::string GetField(std::string_view text, std::string_view sep, std::string_view quote, int index) {
    if (index < 0) return {};
    if (IsOwnField(text, index)) return std::string(text);
    FieldReader reader(text, sep, quote);
    for (int skipped = 0; skipped < index; ++skipped)
        if (!reader.Next()) return {};
    std::string field;
    return reader.Next(&field) ? field : std::string();
}

std::string GetFieldRest(std::string_view text, std::string_view sep, std::string_view quote, int index) {
    if (index < 0) return {};
    if (IsOwnField(text, index)) return std::string(text);
    FieldReader reader(text, sep, quote);
    for (int skipped = 0; skipped < index; ++skipped)
        if (!reader.Next() || reader.Finished()) return {};
    return std::string(text.substr(reader.Position()));
}

}  // namespace tramel
