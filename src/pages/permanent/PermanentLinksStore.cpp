/*
 * Moves the permanent links between the configuration file and memory, protecting login passwords
 * on the way in.
 */
#include "pages/permanent/PermanentLinksStore.h"

#include "pages/permanent/PermanentLinksFormat.h"
#include "platform/IniFile.h"

namespace tramel {

PermanentSection LoadPermanentLinks(const std::string& configFileName, SecretStore& secrets) {
    PermanentSection permanent = ReadPermanentSection(IniFile::Load(configFileName));
    // This changes only the lines in memory; the file keeps its text until a save.
    for (std::string& line : permanent.lines) line = ProtectPermanentLogin(line, secrets);
    return permanent;
}

void SavePermanentLinks(const std::string& configFileName, const PermanentSection& permanent) {
    // Loading first lets the save write back the file's other content too.
    IniFile trc = IniFile::Load(configFileName);
    WritePermanentSection(trc, permanent);
    trc.Save(configFileName);
}

void SaveInactiveFlags(const std::string& configFileName, std::string_view inactiveFlags) {
    IniFile trc = IniFile::Load(configFileName);
    WriteInactiveFlags(trc, inactiveFlags);
    trc.Save(configFileName);
}

}  // namespace tramel
