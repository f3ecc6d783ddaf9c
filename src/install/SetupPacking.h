#pragma once
// Building the installer's archive (the reverse of SetupArchive): the members' bytes appended to the
// installer image, then the list, last member first, and CR LF.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tramel {

struct PackedMember {
    std::string
        name;  // with "\" between folders; a leading "?" marks a member kept from an earlier installation
    std::string bytes;  // as stored (SZDD when compressed); empty for a directory
    bool directory = false;
};

// The list and tail for members that follow an installer image of `imageSize` bytes. Throws
// std::invalid_argument for a name the installer would refuse, a member of no bytes that is not a
// directory, or a name holding "|" or ";".
std::string ArchiveListText(std::uint64_t imageSize, const std::vector<PackedMember>& members);

// Writes the members' bytes and then their list to `out`, which already holds the image.
void AppendArchive(std::ostream& out, std::uint64_t imageSize, const std::vector<PackedMember>& members);

}  // namespace tramel
