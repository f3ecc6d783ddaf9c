#include "engine/ImportCopies.h"

#include <algorithm>

#include "platform/Paths.h"

namespace tramel {
namespace {

bool IsNestedFolder(std::string_view name) {
    return name.ends_with("-links") || name.ends_with("-img");
}

// Whether `copy` is the page copy that `file` makes.
bool MadeBy(const FirstCopy* copy, std::string_view file) {
    return copy && copy->target == file && !copy->placeholder;
}

}  // namespace

std::string ImportDirOf(std::string_view file) {
    size_t end = file.rfind(kPathSep);
    if (end == std::string_view::npos) return {};
    // Every folder between the import directory and a file of the import is a "-links" or "-img" one.
    while (end > 0) {
        const size_t start = file.rfind(kPathSep, end - 1);
        if (start == std::string_view::npos || !IsNestedFolder(file.substr(start + 1, end - start - 1)))
            break;
        end = start;
    }
    return std::string(file.substr(0, end + 1));
}

std::string ImportCopies::Key(std::string_view file, std::string_view address) {
    std::string key = ImportDirOf(file);
    key += '\n';
    key += address;
    return key;
}

FirstCopy* ImportCopies::Find(std::string_view file, std::string_view address) {
    const auto it = copies_.find(Key(file, address));
    return it == copies_.end() ? nullptr : &it->second;
}

void ImportCopies::Note(std::string_view address, FirstCopy copy) {
    auto [it, added] = copies_.try_emplace(Key(copy.target, address), copy);
    if (added) return;
    FirstCopy& known = it->second;
    const bool better = known.placeholder ? !copy.placeholder : !copy.placeholder && copy.level > known.level;
    if (better) known = std::move(copy);
}

int ImportCopies::Read(std::string_view file, std::string_view address, int level) {
    FirstCopy* copy = Find(file, address);
    // A later copy of the address (fetched again, read deeper) stands in the record instead: this one
    // is read as queued.
    if (!MadeBy(copy, file)) return level;
    copy->read = true;
    copy->level = std::max(copy->level, level);
    return copy->level;
}

int ImportCopies::LevelOf(std::string_view file, std::string_view address, int level) const {
    const auto it = copies_.find(Key(file, address));
    const FirstCopy* copy = it == copies_.end() ? nullptr : &it->second;
    return MadeBy(copy, file) ? std::max(copy->level, level) : level;
}

bool ServesAsCopy(FirstCopy& copy, int level, bool leadsToFile) {
    if (copy.placeholder) return false;
    if (leadsToFile || copy.level >= level) return true;
    if (copy.read) return false;
    copy.level = level;
    return true;
}

}  // namespace tramel
