#pragma once
// Single-file steps of an export. Nothing is ever lost: a copy reaches its name only once it is whole,
// a moved file's source goes only after its copy is in place, a move never replaces a file, and
// symbolic links are copied and moved as links.
#include <functional>
#include <string>

namespace tramel {

// Copies `source` to `target`, replacing it; `keepAlive` runs between the pieces of a large file and
// may return false to give up (the target then stays as it was).
bool CopyExportFile(const std::string& source, const std::string& target,
                    const std::function<bool()>& keepAlive);
// Moves `source` to `target` when no `target` exists: renamed, or copied and then deleted.
bool MoveExportFile(const std::string& source, const std::string& target,
                    const std::function<bool()>& keepAlive);

}  // namespace tramel
