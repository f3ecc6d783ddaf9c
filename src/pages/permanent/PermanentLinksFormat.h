#pragma once
// One permanent link as a line of ";"-separated fields with double-quote quoting:
//   0 [user ":" password "|"] URL ["??" form data]   1 referer   2 title   3 save pattern (quoted)
//   4 date directory "1"/"0"   5 overwrite   6 check for changes   7 range: ["-"] start "|" length
//   8 level, or (quoted) level "|" must-contain text   9 thumbnails
// The line ends with ";" after field 9. A field that holds a ";" or a double quote is quoted, an inner
// quote doubled, so that a title such as `news; daily` or `5" floppy` does not shift the fields after
// it; every other field is written bare as it always was. Read with the record quoting of FieldReader,
// which also takes lines written before, a bare quote inside a field among them.
#include <string>
#include <string_view>

#include "platform/SecretStore.h"

namespace tramel {

struct TPermanentLink {
    std::string address;
    std::string referer;
    std::string title;
    std::string pattern;
    std::string dateDir = "0";
    std::string overwrite = "0";
    std::string checkModified = "0";
    std::string range;
    std::string level = "0";
    std::string thumbnails = "0";
    bool operator==(const TPermanentLink&) const = default;
};

TPermanentLink ReadPermanentLink(std::string_view line);
std::string WritePermanentLink(const TPermanentLink& link);

// The address of a line as the list shows it: without its login prefix.
std::string ShownAddress(std::string_view address);

// The line with the password of its login kept protected (as stored in the configuration file), and
// the reverse; lines without a login, or already in the wanted form, come back unchanged.
std::string ProtectPermanentLogin(std::string_view line, SecretStore& secrets);
std::string RevealPermanentLogin(std::string_view line, SecretStore& secrets);

// The joker form of a save pattern with which the stored versions of a link are found: a directory
// pattern gets "*" + separator + `name` (a version may lie in a date directory below it), "<date>" and
// "<time>" become "*", "<name>" becomes `name`; placeholders compare without regard to case.
std::string SternForJoker(std::string_view pattern, std::string_view name);

// Whether two joker forms could match each other's stored files: equal, or the part after the last "*"
// of one occurs in the other while the parts before the first "*" are equal.
bool JokerPatternsClash(std::string_view mine, std::string_view other);

}  // namespace tramel
