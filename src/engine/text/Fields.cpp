// Separated fields with double-quote quoting: the format of every work item, log line and cache line.
#include "engine/text/StrDiv.h"

namespace tramel {

FieldReader::FieldReader(std::string_view text, std::string_view sep, std::string_view quote, Quoting quoting)
    : text_(text),
      sep_(sep.empty() ? ';' : sep.front()),
      quote_(quote.empty()      ? '"'
             : quote.size() > 1 ? -1
                                : static_cast<unsigned char>(quote.front())),
      quoting_(quoting) {}

bool FieldReader::Next(std::string* field) {
    if (finished_) return false;
    if (field) field->clear();
    const size_t start = pos_;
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
        const bool doubled = i + 1 < text_.size() && text_[i + 1] == c;
        if (quoting_ == Quoting::Record) {
            // Only a field's first character opens quoting; inside it a doubled quote is the character.
            if (inQuote_ && doubled) {
                if (field) field->push_back(c);
                ++i;
            } else if (inQuote_ || i == start) {
                inQuote_ = !inQuote_;
            } else if (field) {
                field->push_back(c);
            }
            continue;
        }
        // A doubled quote stands for nothing and leaves the quoting as it was.
        if (doubled)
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
