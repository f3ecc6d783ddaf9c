#include "engine/LinkEntry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <tuple>

#include "engine/RecordField.h"
#include "engine/text/StrDiv.h"
#include "platform/Ascii.h"

namespace tramel {
namespace {

constexpr int kLinkTableField = 10;
// The address of a table line and the field 10 of the entries referring to it begin so.
constexpr std::string_view kTableMark = "#table ";

// A field of an entry line; fields the line does not have read as empty.
std::string EntryField(std::string_view line, int index) {
    if (line.size() < static_cast<std::size_t>(index)) return {};
    return GetField(line, ";", "\"", index);
}

// A whole decimal number; anything that does not convert completely reads as 0.
long long ToNumber(std::string_view text) {
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

char Flag(bool on) {
    return on ? '1' : '0';
}

// A URL field: a double quote has no place in a URL and would cut the field, so it travels escaped.
std::string UrlField(std::string_view url) {
    return QuoteField(ReplaceAll(url, "\"", "%22"));
}

std::string AddressField(std::string_view address) {
    std::size_t urlStart = LoginPrefixEnd(address);
    return QuoteField(std::string(address.substr(0, urlStart)) +
                      ReplaceAll(address.substr(urlStart), "\"", "%22"));
}

std::string LevelField(const TLinkEntry& entry) {
    std::string level = std::to_string(entry.level);
    if (entry.levelExtra.empty()) return level;
    return QuoteField(level + "|" + entry.levelExtra);
}

// One list of the link table inside its enclosure. A quote byte inside an item is doubled, the way a
// double quote is inside a quoted field, so that no item can end the enclosure early.
std::string EnclosedList(const std::vector<std::string>& items) {
    std::string out(1, kLinkTableQuote);
    for (char c : CommaText(items)) {
        out += c;
        if (c == kLinkTableQuote) out += kLinkTableQuote;
    }
    out += kLinkTableQuote;
    return out;
}

std::string LinkTableField(const EntryLinkTable& table) {
    return EnclosedList(table.savelinks) + ";" + EnclosedList(table.pagelinks) + ";" +
           EnclosedList(table.loadinglinks) + ";";
}

// The three ";"-separated texts of field 10. Separators inside an enclosure belong to the text; a doubled
// quote byte inside an enclosure stands for one quote byte. Lines without doubled quote bytes read exactly
// as the field reader would split them.
std::array<std::string, 3> SplitLinkTable(std::string_view rest) {
    std::array<std::string, 3> parts;
    std::size_t part = 0;
    bool enclosed = false;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == kLinkTableQuote) {
            if (enclosed && i + 1 < rest.size() && rest[i + 1] == kLinkTableQuote) {
                parts[part] += c;
                ++i;
            } else {
                enclosed = !enclosed;
            }
        } else if (c == ';' && !enclosed) {
            if (++part == parts.size()) break;
        } else {
            parts[part] += c;
        }
    }
    return parts;
}

// The text of field 10, the rest of the line; empty when the line has none.
std::string TableText(std::string_view line) {
    if (line.size() < static_cast<std::size_t>(kLinkTableField)) return {};
    return GetFieldRest(line, ";", "\"", kLinkTableField);
}

SharedLinkTable ReadLinkTable(std::string_view text) {
    if (text.empty()) return nullptr;
    auto parts = SplitLinkTable(text);
    return std::make_shared<const EntryLinkTable>(
        EntryLinkTable{ReadCommaText(parts[0]), ReadCommaText(parts[1]), ReadCommaText(parts[2])});
}

// Fields 0 to 9; the link table is left to the caller.
TLinkEntry ParseFields(std::string_view line) {
    TLinkEntry entry;
    entry.address = EntryField(line, 0);
    entry.referer = EntryField(line, 1);
    entry.compareFile = EntryField(line, 2);
    entry.target = EntryField(line, 3);
    entry.dateDir = EntryField(line, 4) == "1";
    entry.overwrite = EntryField(line, 5) == "1";
    entry.freshness = EntryField(line, 6);
    entry.range = ParseByteRange(EntryField(line, 7));
    std::string level = EntryField(line, 8);
    std::size_t bar = level.find('|');
    entry.level = static_cast<int>(ToNumber(std::string_view(level).substr(0, bar)));
    if (bar != std::string::npos) entry.levelExtra = level.substr(bar + 1);
    entry.thumbnails = EntryField(line, 9) == "1";
    return entry;
}

// Fields 0 to 9 in the producers' form.
std::string EntryFields(const TLinkEntry& entry) {
    std::string line = AddressField(entry.address) + ";";
    if (!entry.referer.empty()) line += UrlField(entry.referer);
    line += ";" + FieldText(entry.compareFile) + ";" + QuoteField(entry.target);
    line += ";";
    line += Flag(entry.dateDir);
    line += ";";
    line += Flag(entry.overwrite);
    line +=
        ";" + FieldText(entry.freshness) + ";" + FormatByteRange(entry.range) + ";" + LevelField(entry) + ";";
    line += Flag(entry.thumbnails);
    return line;
}

bool SameTable(const SharedLinkTable& a, const SharedLinkTable& b) {
    return a == b || (a && b && *a == *b);
}

bool NeedsCommaQuotes(std::string_view item) {
    if (item.empty()) return true;  // an empty item left bare would vanish and shift the parallel lists
    return std::any_of(item.begin(), item.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '"' || c == ','; });
}

bool IsBlankOrControl(char c) {
    return c != '\0' && static_cast<unsigned char>(c) <= ' ';
}

}  // namespace

bool operator==(const TLinkEntry& a, const TLinkEntry& b) {
    auto fields = [](const TLinkEntry& e) {
        return std::tie(e.address, e.referer, e.compareFile, e.target, e.dateDir, e.overwrite, e.freshness,
                        e.range, e.level, e.levelExtra, e.thumbnails);
    };
    return fields(a) == fields(b) && SameTable(a.linkTable, b.linkTable);
}

TLinkEntry ParseLinkEntry(std::string_view line) {
    TLinkEntry entry = ParseFields(line);
    entry.linkTable = ReadLinkTable(TableText(line));
    return entry;
}

bool IsLinkTableLine(std::string_view line) {
    return EntryField(line, 0).starts_with(kTableMark);
}

std::optional<TLinkEntry> LinkEntryReader::Read(std::string_view line) {
    TLinkEntry entry = ParseFields(line);
    std::string text = TableText(line);
    if (entry.address.starts_with(kTableMark)) {
        numbered_[entry.address] = ReadLinkTable(text);
        return std::nullopt;
    }
    if (text.starts_with(kTableMark)) {
        auto found = numbered_.find(text);
        entry.linkTable = found == numbered_.end() ? nullptr : found->second;
        return entry;
    }
    if (text != tableText_) {
        table_ = ReadLinkTable(text);
        tableText_ = std::move(text);
    }
    entry.linkTable = table_;
    return entry;
}

std::string LinkEntryFileWriter::Lines(const TLinkEntry& entry) {
    if (!entry.linkTable) return WriteLinkEntry(entry) + "\r\n";
    std::string lines;
    auto [known, added] = references_.try_emplace(entry.linkTable.get());
    if (added) {
        known->second = std::string(kTableMark) + std::to_string(references_.size());
        lines = QuoteField(known->second) + std::string(kLinkTableField, ';') +
                LinkTableField(*entry.linkTable) + "\r\n";
    }
    return lines + EntryFields(entry) + ";" + known->second + "\r\n";
}

std::string WriteLinkEntry(const TLinkEntry& entry) {
    std::string line = EntryFields(entry);
    if (entry.linkTable) line += ";" + LinkTableField(*entry.linkTable);
    return line;
}

std::string FormatByteRange(const ByteRange& range) {
    if (range.saved == 0 && range.remaining == 0) return {};
    std::string text;
    if (range.resume) text += '(';
    if (range.fromEnd) text += '-';
    return text + std::to_string(range.saved) + "|" + std::to_string(range.remaining);
}

ByteRange ParseByteRange(std::string_view field) {
    ByteRange range;
    if (!field.empty() && field.front() == '(') {
        range.resume = true;
        field.remove_prefix(1);
    }
    std::size_t bar = field.find('|');
    std::string first(field.substr(0, bar));
    if (first.find('-') != std::string::npos) {
        range.fromEnd = true;
        first = ReplaceAll(first, "-", "");
    }
    range.saved = ToNumber(first);
    if (bar != std::string_view::npos) range.remaining = ToNumber(field.substr(bar + 1));
    return range;
}

// The last "|" before the scheme ends the login, so that a password may hold a "|" itself.
std::size_t LoginPrefixEnd(std::string_view address) {
    std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return 0;
    std::size_t bar = address.substr(0, scheme).rfind('|');
    return bar == std::string_view::npos ? 0 : bar + 1;
}

std::optional<AddressLogin> SplitLogin(std::string_view address) {
    std::size_t urlStart = LoginPrefixEnd(address);
    if (urlStart == 0) return std::nullopt;
    std::string_view prefix = address.substr(0, urlStart - 1);
    std::size_t colon = std::min(prefix.find(':'), prefix.size());
    std::string_view password = colon < prefix.size() ? prefix.substr(colon + 1) : std::string_view();
    return AddressLogin{std::string(prefix.substr(0, colon)), std::string(password),
                        std::string(address.substr(urlStart))};
}

std::string eintragsplit(const TLinkEntry& entry) {
    return entry.address.substr(LoginPrefixEnd(entry.address));
}

bool HasEntryScheme(std::string_view address) {
    const std::string lower = LowerAscii(address);
    for (std::string_view scheme : {"http:", "https:", "ftp:", "file:"})
        if (lower.find(scheme) != std::string::npos) return true;
    return false;
}

std::string CommaText(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += ',';
        text += NeedsCommaQuotes(items[i]) ? QuoteField(items[i]) : items[i];
    }
    return text;
}

std::vector<std::string> ReadCommaText(std::string_view text) {
    std::vector<std::string> items;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && IsBlankOrControl(text[i])) ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        std::string item;
        if (text[i] == '"') {
            for (++i; i < text.size(); ++i) {
                if (text[i] != '"') {
                    item += text[i];
                } else if (i + 1 < text.size() && text[i + 1] == '"') {
                    item += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < text.size() && !IsBlankOrControl(text[i]) && text[i] != ',') item += text[i++];
        }
        items.push_back(std::move(item));
        skipBlanks();
        if (i < text.size() && text[i] == ',') {
            ++i;
            skipBlanks();
        }
    }
    return items;
}

}  // namespace tramel
