#include "platform/net/CookieJars.h"

namespace tramel {

void CookieJars::Open(const std::string& importDir, std::shared_ptr<CookieJar> jar) {
    jars_[importDir] = std::move(jar);
}

std::shared_ptr<CookieJar> CookieJars::JarFor(const std::string& file) const {
    // The longest directory that holds the file: an import inside another one's directory has its own.
    std::shared_ptr<CookieJar> found;
    size_t longest = 0;
    for (const auto& [dir, jar] : jars_)
        if (dir.size() > longest && file.starts_with(dir)) {
            found = jar;
            longest = dir.size();
        }
    return found;
}

}  // namespace tramel
