#pragma once
// The cookie jars of the imports that are running, each known by its import directory: a transfer takes
// the jar of the import its file belongs to. A jar goes when its import is done with it (Close), or when a
// new import of the same directory opens its own.
#include <map>
#include <memory>
#include <string>

#include "platform/net/CookieJar.h"

namespace tramel {

class CookieJars {
public:
    // The jar of the import in `importDir` (with its trailing separator).
    void Open(const std::string& importDir, std::shared_ptr<CookieJar> jar);
    // The jar of the import whose directory holds `file`; none for a file of no import with a jar.
    std::shared_ptr<CookieJar> JarFor(const std::string& file) const;
    // Every jar goes; transfers still running keep theirs to their end.
    void Close() { jars_.clear(); }

private:
    std::map<std::string, std::shared_ptr<CookieJar>> jars_;
};

}  // namespace tramel
