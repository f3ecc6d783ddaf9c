/*
 * Derives the configuration's short name: "/a/b.trc" gives "b.trc".
 */
#include "startup/Session.h"

#include <filesystem>

namespace tramel {

std::string Session::ConfigName() const {
    return std::filesystem::path(configFileName).filename().string();
}

}  // namespace tramel
