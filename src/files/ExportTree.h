#pragma once
// The two entry trees of the export window: first-level directories with their imports ("import
// directory/start page"), and "\Permanent" with the dates of the permanent links' versions. Both trees
// and the moves between them are plain data, so that the window only shows them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tramel {

// The root of the permanent links' versions; always the first root when present.
inline constexpr std::string_view kPermanentRoot = "\\Permanent";

// What "proceed" does with the selection.
enum class ExportAction { Copy, Move, Delete };

struct EntryRoot {
    std::string text;
    std::vector<std::string> children;
};

// A node of a tree: a root, or a child of a root.
struct EntryRef {
    std::string root;
    std::string child;  // empty for the root itself
    bool IsRoot() const { return child.empty(); }
    bool IsPermanent() const { return root == kPermanentRoot; }
};

class EntryTree {
public:
    const std::vector<EntryRoot>& Roots() const { return roots_; }
    bool Empty() const { return roots_.empty(); }
    // Roots and children together.
    std::size_t NodeCount() const;
    const EntryRoot* Find(std::string_view root) const;
    bool Has(const EntryRef& node) const;
    // The root `text`, added when missing: "\Permanent" as the first root, others as the last.
    EntryRoot& FindOrAdd(const std::string& text);
    // Appends `child` below `root` (adding the root); false when it was there already.
    bool AddChild(const std::string& root, const std::string& child);
    // Inserts `child` as the first child of `root` when it is missing (adding the root).
    void AddFirstChild(const std::string& root, const std::string& child);
    // Takes a root away, or a child (and its root when that was the root's only child).
    void Remove(const EntryRef& node);
    void Clear() { roots_.clear(); }

private:
    EntryRoot* FindMutable(std::string_view root);
    std::vector<EntryRoot> roots_;
};

// The available entries as the export window opens: one root per line of the import listing (its first
// field, then its imports), and "\Permanent" with the date of every permanent line, a date met later
// standing above those met before.
EntryTree AvailableEntries(const std::vector<std::string>& importListing,
                           const std::vector<std::string>& permanentLines);

// The date shown for a p-report.log line: the user's short date of its day number.
std::string PermanentDateText(const std::string& permanentLine);

// Sizes of entries below the download directory.
class EntrySizes {
public:
    EntrySizes(std::string downloadDir, const std::vector<std::string>& permanentLines)
        : downloadDir_(std::move(downloadDir)), permanentLines_(permanentLines) {}
    // The whole import directory of an import child, or the versions of a date child.
    std::int64_t Of(const std::string& root, const std::string& child) const;
    // The versions of the date `date`: each file with its "-links" and "-img" directories.
    std::int64_t GetPermanentItemSize(const std::string& date) const;

private:
    std::string downloadDir_;
    const std::vector<std::string>& permanentLines_;
};

// Copies `node` from `from` into `to` and returns the bytes that adds: children new to `to` count, and
// with `adding` false those already there count too (the bytes leave the selection all the same).
std::int64_t TransferEntry(const EntryRef& node, const EntryTree& from, EntryTree& to, bool adding,
                           const EntrySizes& sizes);

}  // namespace tramel
