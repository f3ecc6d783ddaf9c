#pragma once
// One unit of work: the link entry. The work lists hold entries parsed; the line form below is written and
// read only where a file or a peer needs it (todo.lst, diagnostics), by WriteLinkEntry and ParseLinkEntry,
// so the line format lives here alone.
//
// Fields (";"-separated, double-quote quoting, missing fields read as empty):
//   0 address: [user ":" password "|"] URL ["??" form data]   1 referer   2 file to compare with
//   3 local target (a file, or a directory ending in the path separator)   4 date directory flag
//   5 overwrite flag   6 freshness mode   7 byte range   8 level ["|" extra text]   9 thumbnails flag
//   10 the inherited link table: "\xB0" savelinks "\xB0;\xB0" pagelinks "\xB0;\xB0" loadinglinks "\xB0;"
//      (each list in comma-text form; "\xB0" is the Latin-1 degree sign, one byte in files)
//
// A file of entry lines holds the table of a page once: a table line (an entry-shaped line whose address
// is "#table " and a number, with the table in field 10) stands before the first entry that refers to it,
// and entries refer to it with field 10 "#table " and that number. The same number written again later
// names a new table from there on (lists appended to a file start numbering anew). A table line has no
// fetchable address, so a reader that does not know the form drops it unstarted. Lines whose field 10 is
// the whole table, as earlier files have them, read as before.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tramel {

// The quote byte that encloses the three lists of the inherited link table.
inline constexpr char kLinkTableQuote = '\xB0';

// The link table of the page an entry was found on, travelling with the entry: three parallel lists.
struct EntryLinkTable {
    std::vector<std::string> savelinks, pagelinks, loadinglinks;
    // The entries, ascending, whose `pagelinks` item is a link text of the page that reads like the
    // no-text mark "Z". Known only while the page is processed: its children see no texts of it.
    std::vector<std::size_t> textsLikeNoText{};
    bool operator==(const EntryLinkTable&) const = default;
};

// A page's table as its children hold it: one object, never changed once made, shared by all of them, so
// that a page of n links costs one table and not n copies.
using SharedLinkTable = std::shared_ptr<const EntryLinkTable>;

// Field 7: which part of a file a transfer asks for.
struct ByteRange {
    bool resume = false;      // written "(": a partial file is being continued
    bool fromEnd = false;     // written "-": the range counts from the end
    long long saved = 0;      // bytes already saved
    long long remaining = 0;  // bytes still to load
    bool operator==(const ByteRange&) const = default;
};

struct TLinkEntry {
    std::string address;        // field 0
    std::string referer;        // field 1
    std::string compareFile;    // field 2
    std::string target;         // field 3
    bool dateDir = false;       // field 4
    bool overwrite = false;     // field 5
    std::string freshness;      // field 6: "1", "0", "-1", empty, or a local date and time
    ByteRange range;            // field 7
    int level = 0;              // field 8, the number before "|" (a bad number reads as 0)
    std::string levelExtra;     // field 8, the text after "|"
    bool thumbnails = false;    // field 9
    SharedLinkTable linkTable;  // field 10; null when the line has none
};

// Field by field, the link tables by content.
bool operator==(const TLinkEntry& a, const TLinkEntry& b);

TLinkEntry ParseLinkEntry(std::string_view line);

// Whether a line of a file of entries is a table line, not an entry.
bool IsLinkTableLine(std::string_view line);

// Reads the lines of a file of entries in order. Entries that refer to one table line, and entries of an
// earlier file that stand one after another with the same table text, come back sharing one table.
class LinkEntryReader {
public:
    // The entry of an entry line; nothing for a table line, which is kept for the entries after it. An
    // entry referring to a table no line gave reads without one.
    std::optional<TLinkEntry> Read(std::string_view line);

private:
    std::string tableText_;
    SharedLinkTable table_;
    std::unordered_map<std::string, SharedLinkTable> numbered_;
};

// Writes the lines of a file of entries: each table once, on a table line before the first entry that
// holds it, so that a page of n deferred children costs one table and not n.
class LinkEntryFileWriter {
public:
    // The lines for `entry`, each ended by CR LF: the line of its table first when not written yet.
    std::string Lines(const TLinkEntry& entry);

private:
    std::unordered_map<const EntryLinkTable*, std::string> references_;
};

// The producers' form: fields 0, 1 (when not empty) and 3 quoted, field 10 only when a table is present.
std::string WriteLinkEntry(const TLinkEntry& entry);

std::string FormatByteRange(const ByteRange& range);
ByteRange ParseByteRange(std::string_view field);

// Where the URL of an address field begins: just after the last "|" that stands before "://" (a login
// prefix), else 0.
std::size_t LoginPrefixEnd(std::string_view address);

struct AddressLogin {
    std::string user, password, url;
};
// The login prefix of an address split off: user ":" password "|" URL (the password is everything after
// the first ":", and empty without one). Nothing when the address has no login prefix.
std::optional<AddressLogin> SplitLogin(std::string_view address);

// The address of an entry without its login prefix: the caption of a running transfer.
std::string eintragsplit(const TLinkEntry& entry);
// Whether an address names something the engine can fetch: "http:", "https:", "ftp:" or "file:"
// anywhere, in any case. Other entries are dropped unstarted.
bool HasEntryScheme(std::string_view address);

// The comma-text form of a list: items joined by ","; an item is quoted (inner quotes doubled) when it
// is empty or holds a byte at or below the blank, a double quote or a comma.
std::string CommaText(const std::vector<std::string>& items);
// Splits at commas and blanks outside quotes.
std::vector<std::string> ReadCommaText(std::string_view text);

}  // namespace tramel
