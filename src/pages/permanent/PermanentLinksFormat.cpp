/*
 * Converts between a stored line and its ten separate fields, and derives the patterns by which
 * saved files are looked up and compared. The login functions build on that conversion: they read
 * the address out of the line, hand it to the secret store's helpers and rebuild the line only
 * when the address changed. The pattern functions work on text alone, without touching the disk.
 * Nothing here keeps state between calls.
 */
#include "pages/permanent/PermanentLinksFormat.h"

#include <vector>

#include "engine/LinkEntry.h"
#include "engine/RecordField.h"
#include "engine/TodoFile.h"
#include "engine/text/StrDiv.h"
#include "platform/Ascii.h"
#include "platform/Paths.h"

namespace tramel {

namespace {

constexpr int kFieldCount = 10;

// Every `placeholder` (any case) replaced by `value` in one pass from left to right, so that a value
// holding the placeholder text is not expanded again.
std::string ReplaceNoCase(std::string_view text, std::string_view placeholder, std::string_view value) {
    std::string out;
    for (size_t at = FindTextNoCase(text, placeholder); at != std::string_view::npos;
         at = FindTextNoCase(text, placeholder)) {
        // The search goes on behind the match in the source text, never in `out`, so inserted
        // values are not looked at again.
        out.append(text.substr(0, at)).append(value);
        text.remove_prefix(at + placeholder.size());
    }
    return out.append(text);
}

std::string WithAddress(std::string_view line, std::string address) {
    TPermanentLink link = ReadPermanentLink(line);
    link.address = std::move(address);
    return WritePermanentLink(link);
}

std::string_view Head(std::string_view joker) {
    return joker.substr(0, joker.find('*'));
}

std::string_view Tail(std::string_view joker) {
    const size_t star = joker.rfind('*');
    return star == std::string_view::npos ? std::string_view() : joker.substr(star + 1);
}

bool TailOccursIn(std::string_view a, std::string_view b) {
    const std::string_view tail = Tail(a);
    return !tail.empty() && b.find(tail) != std::string_view::npos && Head(a) == Head(b);
}

}  // namespace

TPermanentLink ReadPermanentLink(std::string_view line) {
    std::vector<std::string> fields(kFieldCount);
    FieldReader reader(line, ";", "\"", Quoting::Record);
    // A line that ends early leaves the remaining entries empty. All ten are then assigned, so
    // such a link holds empty texts there and not the "0" defaults of the struct.
    for (std::string& field : fields)
        if (!reader.Next(&field)) break;
    TPermanentLink link;
    link.address = fields[0];
    link.referer = fields[1];
    link.title = fields[2];
    link.pattern = fields[3];
    link.dateDir = fields[4];
    link.overwrite = fields[5];
    link.checkModified = fields[6];
    link.range = fields[7];
    link.level = fields[8];
    link.thumbnails = fields[9];
    return link;
}

std::string WritePermanentLink(const TPermanentLink& link) {
    // The level with its must-contain text is quoted whatever it holds, as it always was.
    const std::string level =
        link.level.find('|') == std::string::npos ? FieldText(link.level) : QuoteField(link.level);
    std::string line;
    for (const std::string* field : {&link.address, &link.referer, &link.title})
        line.append(FieldText(*field)).append(";");
    line.append(QuoteField(link.pattern)).append(";");
    for (const std::string* field : {&link.dateDir, &link.overwrite, &link.checkModified, &link.range})
        line.append(FieldText(*field)).append(";");
    return line.append(level).append(";").append(FieldText(link.thumbnails)).append(";");
}

std::string ShownAddress(std::string_view address) {
    return std::string(address.substr(LoginPrefixEnd(address)));
}

std::string ProtectPermanentLogin(std::string_view line, SecretStore& secrets) {
    const std::string address = ReadPermanentLink(line).address;
    const std::string stored = ProtectLogin(address, secrets);
    // Rebuilding may quote fields differently from the stored text, so an unchanged address
    // returns the line byte for byte.
    return stored == address ? std::string(line) : WithAddress(line, stored);
}

std::string RevealPermanentLogin(std::string_view line, SecretStore& secrets) {
    const std::string address = ReadPermanentLink(line).address;
    const std::string plain = RevealLogin(address, secrets);
    return plain == address ? std::string(line) : WithAddress(line, plain);
}

std::string SternForJoker(std::string_view pattern, std::string_view name) {
    std::string joker(pattern);
    if (!joker.empty() && joker.back() == kPathSep) joker += std::string("*") + kPathSep + "<name>";
    joker = ReplaceNoCase(joker, "<date>", "*");
    joker = ReplaceNoCase(joker, "<time>", "*");
    return ReplaceNoCase(joker, "<name>", name);
}

bool JokerPatternsClash(std::string_view mine, std::string_view other) {
    // Both directions are needed: "/news" occurs in "/news2", but not the other way round.
    return mine == other || TailOccursIn(mine, other) || TailOccursIn(other, mine);
}

}  // namespace tramel
