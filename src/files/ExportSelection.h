#pragma once
// The export window's state: the available entries, the selection and its size, and the moves of ">>"
// and "<<" between them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/ExportTree.h"
#include "reports/ReportContext.h"

namespace tramel {

class ExportSelection {
public:
    // Both trees filled anew from the export listing and the permanent lines of `downloadDir` (with its
    // trailing separator); the selection emptied.
    void Fill(std::string downloadDir, const std::vector<std::string>& importListing,
              std::vector<std::string> permanentLines);

    enum class AddResult { Nothing, Added, PermanentRefused };
    // ">>": `node` of the available tree joins the selection; for "move" and "delete" it leaves the
    // available tree. Permanent versions never go into an internal destination.
    AddResult Add(const EntryRef& node, ExportAction action, bool internal);
    // "<<": `node` of the selection goes back to the available tree.
    void Remove(const EntryRef& node);
    // Before an action: the available tree shows what the action leaves (for "copy" everything selected
    // is there, for "move" and "delete" nothing of it). `progress` gets the share done.
    void Reconcile(ExportAction action, const std::function<void(int)>& progress = {});
    // After an action: the selection is empty.
    void ClearSelection();

    const EntryTree& Available() const { return available_; }
    EntryTree& Available() { return available_; }
    const EntryTree& Selected() const { return selected_; }
    std::int64_t Size() const { return size_; }
    const std::vector<std::string>& PermanentLines() const { return permanentLines_; }
    const std::string& DownloadDir() const { return downloadDir_; }

private:
    std::string downloadDir_;
    std::vector<std::string> permanentLines_;
    EntryTree available_, selected_;
    std::int64_t size_ = 0;
};

// Fills the trees from what lies in the download directory: its imports (the export listing of the report
// scan) and the versions of the permanent links `permanentLinks`, with the progress shown.
void LoadExportEntries(ExportSelection& selection, const std::vector<std::string>& permanentLinks,
                       const ReportContext& ctx);

}  // namespace tramel
