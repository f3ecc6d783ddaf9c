/*
 * Builds and edits the two-level trees the export window works on and adds up the disk size of
 * what is transferred between them. AvailableEntries fills a tree from text lines, and
 * TransferEntry copies a node into a second tree and leaves the first unchanged, so a move also
 * needs a Remove on the source. Texts are compared exactly, case included, and adding a child
 * looks for it first, so repeated calls leave one copy below a root.
 */
#include "files/ExportTree.h"

#include <algorithm>
#include <unordered_set>

#include "engine/LocalFiles.h"
#include "engine/text/StrDiv.h"
#include "files/FileTree.h"
#include "platform/Paths.h"
#include "reports/PermanentReport.h"

namespace tramel {

std::size_t EntryTree::NodeCount() const {
    std::size_t count = roots_.size();
    for (const EntryRoot& root : roots_) count += root.children.size();
    return count;
}

const EntryRoot* EntryTree::Find(std::string_view root) const {
    const auto it =
        std::find_if(roots_.begin(), roots_.end(), [root](const EntryRoot& r) { return r.text == root; });
    return it == roots_.end() ? nullptr : &*it;
}

// The cast is sound because this method is not const, so the root found belongs to a tree that may
// be changed.
EntryRoot* EntryTree::FindMutable(std::string_view root) {
    return const_cast<EntryRoot*>(Find(root));
}

bool EntryTree::Has(const EntryRef& node) const {
    const EntryRoot* root = Find(node.root);
    if (!root || node.IsRoot()) return root != nullptr;
    return std::find(root->children.begin(), root->children.end(), node.child) != root->children.end();
}

// The reference returned points into the vector, so it holds only until a root is added or
// removed.
EntryRoot& EntryTree::FindOrAdd(const std::string& text) {
    if (EntryRoot* found = FindMutable(text)) return *found;
    if (text == kPermanentRoot) return *roots_.insert(roots_.begin(), EntryRoot{text, {}});
    return roots_.emplace_back(EntryRoot{text, {}});
}

bool EntryTree::AddChild(const std::string& root, const std::string& child) {
    if (Has({root, child})) return false;
    FindOrAdd(root).children.push_back(child);
    return true;
}

void EntryTree::AddFirstChild(const std::string& root, const std::string& child) {
    if (Has({root, child})) return;
    auto& children = FindOrAdd(root).children;
    children.insert(children.begin(), child);
}

// With children a and b, removing a keeps the root and removing b next erases it. A root that has
// no children goes even when the child named is not there.
void EntryTree::Remove(const EntryRef& node) {
    const auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const EntryRoot& r) { return r.text == node.root; });
    if (it == roots_.end()) return;
    if (!node.IsRoot()) {
        std::erase(it->children, node.child);
        if (!it->children.empty()) return;
    }
    roots_.erase(it);
}

std::string PermanentDateText(const std::string& permanentLine) {
    return DayText(GetField(permanentLine, ";", "\"", 0));
}

EntryTree AvailableEntries(const std::vector<std::string>& importListing,
                           const std::vector<std::string>& permanentLines) {
    EntryTree tree;
    for (const std::string& line : importListing) {
        FieldReader fields(line);
        std::string root, child;
        if (!fields.Next(&root) || root.empty()) continue;
        // Added before the imports are read, so a line with a root alone still shows up as a root.
        tree.FindOrAdd(root);
        while (fields.Next(&child) && !child.empty()) tree.AddChild(root, child);
    }
    // Lines dated A, B, A give the children B, A: the second A is skipped here and does not move
    // up.
    std::unordered_set<std::string> seen;
    for (const std::string& line : permanentLines) {
        const std::string date = PermanentDateText(line);
        if (seen.insert(date).second) tree.AddFirstChild(std::string(kPermanentRoot), date);
    }
    return tree;
}

std::int64_t EntrySizes::Of(const std::string& root, const std::string& child) const {
    if (root == kPermanentRoot) return GetPermanentItemSize(child);
    const std::string page = downloadDir_ + root + kPathSep + child;
    // For the child "site/index.htm" the cut at the last separator leaves the directory "site",
    // whose whole content is counted.
    const std::string importDir = page.substr(0, page.rfind(kPathSep));
    return DirSize(importDir);
}

std::int64_t EntrySizes::GetPermanentItemSize(const std::string& date) const {
    std::int64_t total = 0;
    for (const std::string& line : permanentLines_) {
        if (PermanentDateText(line) != date) continue;
        const std::string file = downloadDir_ + GetField(line, ";", "\"", 1);
        // A negative file size counts as zero, so it cannot lower the sum of the other versions.
        total +=
            std::max<std::int64_t>(0, sizeOfFile(file)) + DirSize(file + "-links") + DirSize(file + "-img");
    }
    return total;
}

std::int64_t TransferEntry(const EntryRef& node, const EntryTree& from, EntryTree& to, bool adding,
                           const EntrySizes& sizes) {
    std::int64_t bytes = 0;
    const auto transfer = [&](const std::string& child) {
        const bool added = to.AddChild(node.root, child);
        if (added || !adding) bytes += sizes.Of(node.root, child);
    };
    // Done before the children, so a root without any is carried over too.
    to.FindOrAdd(node.root);
    if (!node.IsRoot()) {
        transfer(node.child);
    } else if (const EntryRoot* root = from.Find(node.root)) {
        for (const std::string& child : root->children) transfer(child);
    }
    return bytes;
}

}  // namespace tramel
