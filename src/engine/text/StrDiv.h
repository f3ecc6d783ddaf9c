#pragma once
// String division: separated fields, replacement, percent-decoding, numbered and valid file names.
// These rules are part of the program's file formats and naming, odd corners included: every other
// module uses these functions and never a private variant. Positions in comments are 1-based.
#include <string>
#include <string_view>

namespace tramel {

// How quote characters are read.
enum class Quoting {
    // GetField's rule: every quote character turns the quoting on or off and never reaches a field; a
    // doubled quote adds nothing.
    Toggle,
    // For records whose fields may hold the quote character (written by QuoteField): only a quote that
    // opens a field starts quoting; inside it a doubled quote is one quote character and a single one
    // ends the quoting; any other quote is an ordinary character. Fields written bare without a quote,
    // or quoted without an inner one, read as under Toggle.
    Record,
};

// Reads the fields of a separated text one after the other, with the quoting rules of GetField:
// quote characters never reach a field, a doubled quote adds nothing, separators inside quotes
// belong to the field. Reading all fields this way is linear, where GetField per index is not.
class FieldReader {
public:
    FieldReader(std::string_view text, std::string_view sep = ";", std::string_view quote = "\"",
                Quoting quoting = Quoting::Toggle);
    // Reads the next field into *field (when given); false once the last field has been read.
    bool Next(std::string* field = nullptr);
    // True when the last field read was ended by the end of the text rather than a separator.
    bool Finished() const { return finished_; }
    // Where the next field starts (0-based).
    size_t Position() const { return pos_; }

private:
    std::string_view text_;
    char sep_;
    int quote_;  // -1: no quote character
    Quoting quoting_;
    size_t pos_ = 0;
    bool inQuote_ = false;
    bool finished_ = false;
};

// Field `index` (from 0) of `text`; `sep` defaults to ";" and `quote` to '"' when empty, a quote
// text longer than one character means no quote character. A text shorter than `index` is
// returned whole.
std::string GetField(std::string_view text, std::string_view sep = ";", std::string_view quote = "\"",
                     int index = 0);
// The raw rest of `text` from field `index` on (quotes and separators kept).
std::string GetFieldRest(std::string_view text, std::string_view sep = ";", std::string_view quote = "\"",
                         int index = 0);
// Every `oldText` replaced by `newText`, repeated until none is left (so "  " -> " " reduces any run).
std::string ReplaceAll(std::string_view text, std::string_view oldText, std::string_view newText);
std::string PercentDecode(std::string_view text);
std::string HashToEscape(std::string_view text);
char BoolChar(bool flag);
// The extension of a path with its dot: from the last "." that no "/" or "\" follows; empty if none.
std::string_view FileExtension(std::string_view path);
bool IsValidName(std::string_view text);
std::string NextNumberedName(std::string_view path);
std::string ValidDirName(std::string_view text);
// `text` with every control byte (below the blank, and DEL) replaced by "-": a name that reaches the
// file system must hold the bytes the system call sees, and a NUL would cut it short there.
std::string ReplaceControlBytes(std::string_view text);
// Where to cut `text` to at most `limit` bytes without splitting a UTF-8 character at the end.
size_t Utf8CutPoint(std::string_view text, size_t limit);
// A shorter form of a URL for display (the label-fitting loop lives with the windows).
std::string ShortenForDisplay(std::string_view text);

// Calls `line` for every line of `text`, without its end; LF or CR LF ends a line, a last line without
// an end counts.
template <typename Each>
void ForEachLine(std::string_view text, Each line) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view current = text.substr(0, end);
        if (current.ends_with('\r')) current.remove_suffix(1);
        line(current);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

}  // namespace tramel
