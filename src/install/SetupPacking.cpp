/*
 * Builds the archive that follows an installer image: the members' bytes in the given order, then
 * a text list of "name;size|" entries. AppendArchive makes the list first, and since that checks
 * the members, a bad one throws before anything reaches the stream.
 */
#include "install/SetupPacking.h"

#include <stdexcept>

#include "install/SetupArchive.h"

namespace tramel {

namespace {

constexpr std::string_view kImageEntryName = "setup";
constexpr std::string_view kTail = "\r\n";

void CheckMember(const PackedMember& member) {
    if (member.name.find_first_of("|;") != std::string::npos || MemberPath(member.name).empty())
        throw std::invalid_argument("the installer would refuse the member name \"" + member.name + "\"");
    // Rejects both mismatches, a file without bytes and a directory with some.
    if (member.bytes.empty() != member.directory)
        throw std::invalid_argument("the member \"" + member.name + "\" must be a directory or hold bytes");
}

std::string Entry(std::string_view name, std::uint64_t size) {
    return std::string(name) + ";" + std::to_string(size) + "|";
}

}  // namespace

// An image of 500 bytes with members a (3 bytes) and b (4 bytes) gives "||b;4|a;3|setup;500|" and
// the line end.
std::string ArchiveListText(std::uint64_t imageSize, const std::vector<PackedMember>& members) {
    std::string list = "||";
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        CheckMember(*member);
        list += Entry(member->name, member->bytes.size());
    }
    return list + Entry(kImageEntryName, imageSize) + std::string(kTail);
}

void AppendArchive(std::ostream& out, std::uint64_t imageSize, const std::vector<PackedMember>& members) {
    const std::string list = ArchiveListText(imageSize, members);
    for (const PackedMember& member : members)
        out.write(member.bytes.data(), static_cast<std::streamsize>(member.bytes.size()));
    out.write(list.data(), static_cast<std::streamsize>(list.size()));
}

}  // namespace tramel
