// The cache list "cache/files.lst" as a download directory may bring it: looking up each listed address
// and cleaning up never touch a file outside the cache folder, and the list saved reads back the same.
#include <sstream>

#include "FuzzChecks.h"
#include "engine/Cache.h"
#include "engine/text/StrDiv.h"
#include "ui/UnattendedPrompter.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path downloads = fuzz::ScratchDir() / "downloads";
    std::filesystem::remove_all(downloads);
    std::filesystem::create_directories(downloads / "cache");
    const std::filesystem::path outside = fuzz::ScratchDir() / "downloads" / "keep.txt";
    fuzz::ScratchFile("downloads/keep.txt", "mine");
    fuzz::ScratchFile("downloads/cache/files.lst", fuzz::Bytes(data, size));

    Cache cache(downloads);
    cache.Load();
    for (const std::string& line : cache.Lines())
        if (const auto copy = cache.Lookup(GetField(line, ";", "\"", 1)))
            fuzz::Require(fuzz::StaysInside(cache.Dir(), cache.FileOf(copy->file)) &&
                              cache.FileOf(copy->file) != cache.Dir(),
                          "a listed copy lies in the cache folder");

    cache.Save();
    Cache reread(downloads);
    reread.Load();
    fuzz::Require(reread.Lines() == cache.Lines(), "the list saved reads back the same");

    std::ostringstream said;
    UnattendedPrompter prompter(said, [](const std::string&) {});
    cache.CleanUp(prompter, 'e');
    fuzz::Require(std::filesystem::exists(outside), "cleaning up deletes nothing outside the cache folder");
    return 0;
}
