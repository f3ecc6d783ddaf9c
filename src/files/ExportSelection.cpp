/*
 * Keeps the available tree, the selected tree and the running size in step. Add and Remove pass a
 * node between the trees through TransferEntry and change the size by what it returns, so the size
 * is never summed up anew. LoadExportEntries gathers the imports and the permanent versions first
 * and then replaces the whole state with one call of Fill.
 */
#include "files/ExportSelection.h"

#include "files/FileTexts.h"
#include "reports/ImportReports.h"
#include "reports/PermanentReport.h"

namespace tramel {

void ExportSelection::Fill(std::string downloadDir, const std::vector<std::string>& importListing,
                           std::vector<std::string> permanentLines) {
    downloadDir_ = std::move(downloadDir);
    permanentLines_ = std::move(permanentLines);
    // Must read the member, not the parameter, whose lines have been moved away by now.
    available_ = AvailableEntries(importListing, permanentLines_);
    ClearSelection();
}

ExportSelection::AddResult ExportSelection::Add(const EntryRef& node, ExportAction action, bool internal) {
    if (!available_.Has(node)) return AddResult::Nothing;
    if (internal && node.IsPermanent()) return AddResult::PermanentRefused;
    // TransferEntry takes the node from the available tree, so it has to run before the node is
    // removed there.
    size_ += TransferEntry(node, available_, selected_, true, EntrySizes(downloadDir_, permanentLines_));
    if (action != ExportAction::Copy) available_.Remove(node);
    return AddResult::Added;
}

void ExportSelection::Remove(const EntryRef& node) {
    if (!selected_.Has(node)) return;
    size_ -= TransferEntry(node, selected_, available_, false, EntrySizes(downloadDir_, permanentLines_));
    selected_.Remove(node);
}

void ExportSelection::Reconcile(ExportAction action, const std::function<void(int)>& progress) {
    const std::size_t count = selected_.NodeCount();
    std::size_t k = 0;
    for (const EntryRoot& root : selected_.Roots()) {
        for (const std::string& child : root.children) {
            // The loop walks the selected tree and changes only the available one, so the walk is
            // not disturbed.
            if (action == ExportAction::Copy)
                available_.AddChild(root.text, child);
            else
                available_.Remove({root.text, child});
            ++k;
            // An early sign at the second entry, then one at every tenth: with a count of 40,
            // entries 2, 10 and 20 give 5, 25 and 50 percent.
            if (progress && (k == 2 || k % 10 == 0)) progress(static_cast<int>(100 * k / count));
        }
    }
}

void ExportSelection::ClearSelection() {
    selected_.Clear();
    size_ = 0;
}

void LoadExportEntries(ExportSelection& selection, const std::vector<std::string>& permanentLinks,
                       const ReportContext& ctx) {
    ctx.prompter.ShowProgress(std::string(kGenerateList.In(ctx.lang)), 0, ctx.lang);
    ctx.KeepAliveNow();
    // The scan is given 2 to 40 percent of the bar, and the permanent links below fill 60 to 100:
    // two links give 80 and then 100.
    ImportReportRun listing{.makePages = false, .force = true, .progressFrom = 2, .progressTo = 40};
    listing.exportListing = true;
    const std::vector<std::string> imports = CreateImportReports(ctx.downloadDir, listing, ctx);
    std::vector<std::string> versions;
    for (std::size_t i = 0; i < permanentLinks.size(); ++i) {
        for (std::string& line : ListOfPermanents(permanentLinks[i], ctx.downloadDir, ctx))
            versions.push_back(std::move(line));
        ctx.prompter.SetProgress(60 + static_cast<int>(40 * (i + 1) / permanentLinks.size()));
        ctx.KeepAliveNow();
    }
    selection.Fill(ctx.downloadDir, imports, std::move(versions));
    ctx.prompter.CloseProgress();
}

}  // namespace tramel
