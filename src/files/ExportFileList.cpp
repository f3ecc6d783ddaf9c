/*
 * Turns the selected entries into flat lists of files, targets and places to clear. GetTreeList
 * goes through the imports first and the permanent versions after them, handing each to one
 * ListBuilder that writes into the returned TreeFiles. Order matters in these lists: files and
 * dest must grow in step, and cleanup is later worked from front to back.
 */
#include "files/ExportFileList.h"

#include <unordered_set>

#include "engine/LocalFiles.h"
#include "engine/text/StrDiv.h"
#include "files/FileTexts.h"
#include "files/FileTree.h"
#include "pages/import/ShortcutFiles.h"
#include "platform/Ascii.h"
#include "platform/FileSys.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"
#include "reports/ReportFiles.h"

namespace tramel {

namespace {

std::string ShortcutAddressIn(const std::string& dir) {
    const auto shortcut = FindNoCase(dir, kShortcutFileName);
    return shortcut ? ShortcutURL(*shortcut) : std::string();
}

class ListBuilder {
public:
    ListBuilder(const TreeListRequest& request, TreeFiles& out)
        : request_(request), out_(out), destination_(WithSeparator(request.destination)) {}

    void AddRoot(const EntryRoot& root) {
        for (const std::string& child : root.children) AddImport(root.text, child);
        const std::string day = request_.downloadDir + root.text + kPathSep;
        // The imports were added above and the pages stand before their directory, so the day
        // directory comes last, when what it held has had its turn.
        out_.cleanup.insert(out_.cleanup.end(), {day + "report.htm", day + "report.log", day});
    }

    void AddPermanentVersion(const std::string& relative) {
        const std::string file = request_.downloadDir + relative;
        if (relative.starts_with(kPathSep) || !IsInsideDirectory(file, request_.downloadDir)) return;
        // Both lists take the new entry at the front so that their indexes still match; appending
        // to one of them would shift the pairs.
        out_.files.insert(out_.files.begin(), file);
        if (request_.withDestinations) out_.dest.insert(out_.dest.begin(), destination_ + relative);
        for (const char* suffix : {"-links", "-img"}) {
            std::vector<std::string> below;
            DirSize(file + suffix, &below);
            // Cutting off the download directory keeps the rest of the path: with "/d/" the file
            // "/d/p/a.htm-img/x.gif" goes to "p/a.htm-img/x.gif" below the destination.
            for (const std::string& path : below)
                Add(path, destination_ + path.substr(request_.downloadDir.size()));
            out_.dirs.push_back(file + suffix);
        }
        out_.cleanup.push_back(file);
        out_.cleanup.push_back(StripFileName(file));
    }

private:
    void Add(const std::string& source, const std::string& target) {
        out_.files.push_back(source);
        if (request_.withDestinations) out_.dest.push_back(target);
    }

    void AddImport(const std::string& root, const std::string& child) {
        // "Site/index.htm" is cut into the directory "Site" and the start page "index.htm"; a
        // child without a separator names no directory and is skipped.
        const size_t cut = child.rfind(kPathSep);
        if (cut == std::string::npos) return;
        const std::string importName = child.substr(0, cut);
        const std::string src = request_.downloadDir + root + kPathSep + importName;
        if (!IsBelowRoot(src, request_.downloadDir)) return;
        std::vector<std::string> below;
        DirSize(src, &below);
        SortNoCase(below);
        const std::string place = FreePlace(request_.internal ? importName : root + kPathSep + importName,
                                            child.substr(cut + 1), ShortcutAddressIn(src));
        // The 1 skips the separator after `src`: for "/d/day/Site" the file "/d/day/Site/a/b.htm"
        // leaves "a/b.htm".
        for (const std::string& path : below)
            Add(path, destination_ + place + kPathSep + path.substr(src.size() + 1));
        out_.cleanup.push_back(src);
    }

    // `place`, numbered on while another import holds it.
    std::string FreePlace(std::string place, const std::string& start, const std::string& address) {
        // Sees `place` by reference, so each new number is tested again. A place is taken when
        // this run gave it to an import with the same start page, or when the destination holds a
        // shortcut with another address there; with the same address the place is used again.
        const auto taken = [&] {
            if (placed_.contains(LowerAscii(place + kPathSep + start))) return true;
            const std::string there = destination_ + place;
            return FindNoCase(there, kShortcutFileName).has_value() && ShortcutAddressIn(there) != address;
        };
        while (taken()) place = NextNumberedName(place);
        placed_.insert(LowerAscii(place + kPathSep + start));
        return place;
    }

    const TreeListRequest& request_;
    TreeFiles& out_;
    std::string destination_;
    // Lower-case "place/start page" keys given out in this run; their files are not copied yet, so
    // looking on disk would miss them.
    std::unordered_set<std::string> placed_;
};

}  // namespace

TreeFiles GetTreeList(const TreeListRequest& request, Prompter& prompter, char lang,
                      const KeepAlive& keepAlive) {
    TreeFiles out;
    ListBuilder builder(request, out);
    const auto& roots = request.selection.Roots();
    prompter.ShowProgress(std::string(kFileListImports.In(lang)), 0, lang);
    for (size_t i = 0; i < roots.size(); ++i) {
        if (roots[i].text != kPermanentRoot) builder.AddRoot(roots[i]);
        prompter.SetProgress(static_cast<int>(100 * (i + 1) / roots.size()));
        if (keepAlive) keepAlive();
    }
    // The permanent versions are handled only when their root is the first one of the selection.
    if (roots.empty() || roots.front().text != kPermanentRoot) return out;
    prompter.ShowProgress(std::string(kFileListPermanent.In(lang)), 0, lang);
    const auto& lines = request.permanentLines;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (request.selection.Has({std::string(kPermanentRoot), PermanentDateText(lines[i])}))
            builder.AddPermanentVersion(GetField(lines[i], ";", "\"", 1));
        prompter.SetProgress(static_cast<int>(100 * (i + 1) / lines.size()));
    }
    return out;
}

}  // namespace tramel
