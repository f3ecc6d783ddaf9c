// The list of the installer's archive, read from a file that may come from anywhere: a list taken as
// read names only members inside the installation directory, and its members fit in the file before it.
#include "FuzzChecks.h"
#include "install/SetupArchive.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file = fuzz::Bytes(data, size);
    const std::filesystem::path installDir = "/opt/tramel/";
    const ArchiveList list = ReadArchiveList(fuzz::ScratchFile("setup", file));
    if (list.state != ArchiveState::Read) return 0;
    std::uint64_t end = 0;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        end += EntrySize(list.entries[i]);
        fuzz::Require(end <= size, "the members lie inside the file");
        if (i == 0) continue;
        const std::filesystem::path member = MemberPath(EntryName(list.entries[i]));
        fuzz::Require(fuzz::StaysInside(installDir, installDir / member) && member != "",
                      "a member stays inside the installation directory");
    }
    return 0;
}
