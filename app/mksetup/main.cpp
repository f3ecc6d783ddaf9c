// mksetup: builds the installer at build time. The installer image is copied to the output and the
// members are appended behind it with their list.
//   mksetup OUTPUT IMAGE MEMBER...
// MEMBER is NAME=FILE (stored as it is), NAME:z=FILE (stored SZDD-compressed) or NAME/ (a directory).
// NAME separates folders with "/"; a leading "?" marks a member an update leaves out.
#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "install/SetupArchive.h"
#include "install/SetupPacking.h"
#include "platform/FileSys.h"
#include "platform/Szdd.h"

namespace {

using namespace tramel;

std::string ReadOrThrow(const std::string& file) {
    std::optional<std::string> bytes = ReadWholeFile(file);
    if (!bytes) throw std::runtime_error("cannot read " + file);
    return std::move(*bytes);
}

std::string ArchiveName(std::string name) {
    for (char& c : name)
        if (c == '/') c = kArchiveNameSep;
    return name;
}

PackedMember ParseMember(const std::string& argument) {
    if (argument.ends_with('/')) return {ArchiveName(argument.substr(0, argument.size() - 1)), {}, true};
    const std::size_t equals = argument.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("not NAME=FILE: " + argument);
    std::string name = argument.substr(0, equals);
    std::string bytes = ReadOrThrow(argument.substr(equals + 1));
    if (name.ends_with(":z")) {
        name.resize(name.size() - 2);
        bytes = SzddCompress(bytes, name.back());
    }
    return {ArchiveName(std::move(name)), std::move(bytes), false};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: mksetup OUTPUT IMAGE [NAME=FILE | NAME:z=FILE | NAME/]...\n";
        return 2;
    }
    try {
        const std::string image = ReadOrThrow(argv[2]);
        std::vector<PackedMember> members;
        for (int i = 3; i < argc; ++i) members.push_back(ParseMember(argv[i]));
        std::ostringstream out;
        out << image;
        AppendArchive(out, image.size(), members);
        WriteFileAtomic(argv[1], out.str());
        std::filesystem::permissions(argv[1], std::filesystem::perms(0755));
    } catch (const std::exception& error) {
        std::cerr << "mksetup: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
