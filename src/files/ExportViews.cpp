/*
 * Turns a node of an export tree into something another program can open: an address, or a saved
 * list of picture or video files. ShowPageAddress handles a single import, while ViewerFiles also
 * takes a root, expands it through ImportDirs and scans each directory; its result is what
 * SaveViewerList writes. Nothing is started here, and failures come back as an empty optional for
 * the caller to handle.
 */
#include "files/ExportViews.h"

#include "engine/UrlNames.h"
#include "engine/text/HtmlText.h"
#include "engine/text/StrDiv.h"
#include "platform/Paths.h"
#include "reports/DirectoryLists.h"
#include "reports/ReportFiles.h"
#include "reports/Slideshow.h"

namespace tramel {

namespace {

constexpr int kViewerScanDepth = 10;
// A list that cannot be written under this many names will not be written under the next one either.
constexpr int kViewerListAttempts = 5;

// The address lands inside a quoted SRC value, where a raw quote or ampersand could be misread as
// markup.
std::string Attribute(const std::string& address) {
    return EscapeHtml(address);
}

std::vector<std::string> FramesetLines(const std::string& slideshow, const std::string& page,
                                       int reportFrame) {
    // The script moves the page to the top window when it finds itself inside another frameset,
    // after a delay of 100 ms.
    std::vector<std::string> lines = {"<HTML><HEAD>",
                                      "<META name=\"GENERATOR\" content=\"MARQUIL's Tramel\">",
                                      "<script language=\"JavaScript\">",
                                      "<!-- ",
                                      "function loadtotop() {",
                                      "  top.location.href=document.location.href;",
                                      "}",
                                      "if (self.parent.frames.length != 0)",
                                      "  setTimeout('loadtotop()', 100);",
                                      "// -->",
                                      "</script>",
                                      "<TITLE>MARQUIL's Tramel - Report</TITLE>"};
    const std::string links = "  <FRAME SRC=\"" + Attribute(slideshow) + "\" NAME=\"links\">";
    const std::string right = "  <FRAME SRC=\"" + Attribute(page) + "\" NAME=\"rechts\">";
    // The order of the frames must match the column widths: "*,150" gives the page the rest and
    // the slideshow 150 pixels on the right. Any value other than 1 puts the slideshow on the
    // left.
    if (reportFrame == 1) {
        lines.insert(lines.end(), {"<FRAMESET COLS=\"*,150\" >", right, links});
    } else {
        lines.insert(lines.end(), {"<FRAMESET COLS=\"150,*\" >", links, right});
    }
    lines.insert(lines.end(), {"</FRAMESET>", "</HEAD>", "<BODY>", "</BODY>", "</HTML>"});
    return lines;
}

// The import directories an entry stands for.
std::vector<std::string> ImportDirs(const EntryTree& tree, const EntryRef& node,
                                    const std::string& downloadDir) {
    std::vector<std::string> dirs;
    const auto add = [&](const std::string& child) {
        // The child "site/index.htm" gives the directory "site" with a separator at its end. A
        // child without a separator is taken whole as the directory name.
        dirs.push_back(downloadDir + node.root + kPathSep + child.substr(0, child.rfind(kPathSep)) +
                       kPathSep);
    };
    if (!node.IsRoot()) {
        add(node.child);
    } else if (const EntryRoot* root = tree.Find(node.root)) {
        for (const std::string& child : root->children) add(child);
    }
    return dirs;
}

}  // namespace

std::optional<std::string> ShowPageAddress(const EntryRef& node, const std::string& downloadDir,
                                           int reportFrame, const std::string& tempDir) {
    // Roots and permanent dates name no single start page, so they get no address either.
    if (node.IsRoot() || node.IsPermanent()) return std::nullopt;
    const std::string page = downloadDir + node.root + kPathSep + node.child;
    const std::string address = FileUrlOfPath(page);
    const std::string slideshow = StripFileName(page) + kSlideshowPageName;
    if (!FileExists(slideshow)) return address;
    // The name is fixed, so each call with a slideshow overwrites the frameset of the one before.
    const std::string frameset = WithSeparator(tempDir) + "tmp.htm";
    if (!SaveLines(frameset, FramesetLines(FileUrlOfPath(slideshow), address, reportFrame)))
        return std::nullopt;
    return FileUrlOfPath(frameset);
}

std::vector<std::string> ViewerFiles(const EntryTree& tree, const EntryRef& node,
                                     const std::string& downloadDir, ViewerKind kind, bool thumbnails,
                                     const KeepAlive& keepAlive) {
    const char* types = kind == ViewerKind::Pictures ? ".jpg;.jpeg;.gif;.jpe" : ".mpg;.mpe;.avi;.mov;.asf";
    std::vector<std::string> files;
    for (const std::string& dir : ImportDirs(tree, node, downloadDir))
        VerzList_types(dir, files, types, kViewerScanDepth, keepAlive);
    // Works on the finished list, after all directories are scanned. With `thumbnails` set the
    // list stays as scanned, and videos are not filtered at all.
    if (kind == ViewerKind::Pictures && !thumbnails) getOnlyLinks(files, "-links", "-img");
    return files;
}

std::optional<std::string> SaveViewerList(const std::vector<std::string>& files, ViewerKind kind,
                                          const std::string& downloadDir) {
    std::vector<std::string> lines;
    for (const std::string& file : files)
        lines.push_back(kind == ViewerKind::Pictures ? "\"" + file + "\"" : file);
    std::string name = kind == ViewerKind::Pictures ? "list.ais" : "list.m3u";
    // The name moves on only after a failed save, so five attempts mean the plain name and four
    // numbered ones.
    for (int attempt = 0; attempt < kViewerListAttempts; ++attempt, name = NextNumberedName(name))
        if (SaveLines(downloadDir + name, lines)) return downloadDir + name;
    return std::nullopt;
}

}  // namespace tramel
