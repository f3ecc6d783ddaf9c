// The folder an import saves into is named after the page's title, which any server chooses: whatever
// the title, the folder lies inside the download directory.
#include "FuzzChecks.h"
#include "pages/import/ImportDir.h"

using namespace tramel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const std::string root = (fuzz::ScratchDir() / "downloads").string() + "/";
    std::filesystem::create_directories(root);
    const ImportDirRequest request{.root = root,
                                   .dateDir = (data[0] & 1) != 0,
                                   .title = std::string(fuzz::Bytes(data + 1, size - 1)),
                                   .emptyName = "DIR",
                                   .url = "http://example.org/"};
    const std::string dir = BuildImportDir(request, 0);
    fuzz::Require(fuzz::StaysInside(root, dir) && dir.size() > root.size(),
                  "an import folder is below the root");
    return 0;
}
