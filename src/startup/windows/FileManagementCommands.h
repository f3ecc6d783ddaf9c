#pragma once
// The file manager and the export window joined to the program: the main window's "file-management" and
// "close FileManager", the configuration window's export button, and the reports both rebuild.
#include <memory>
#include <string>

#include "files/ExportSelection.h"
#include "files/ExportViews.h"
#include "files/FileManager.h"

namespace tramel {

class Browser;
class ProgramWindows;
class TDateiForm;
class TExportForm;
class TRenameForm;
class Texportsearchform;
struct Session;

class FileManagementCommands {
public:
    // All three outlive this object; `browser` shows the pages of the export window's menu.
    FileManagementCommands(Session& session, ProgramWindows& windows, Browser& browser);
    ~FileManagementCommands();

    // "file-management": the file manager opened, or closed when it is open.
    void FileManagement1Click();
    // The export window filled from the download directory and shown.
    void ExportButtonClick();

private:
    void Connect();
    // The main window's controls and the configuration window, which stay off while the file manager is open.
    void AllEnabled(bool enabled);
    // The report of the download directory rebuilt after a change of the file manager.
    void RefreshReport();
    // Writes the report of `root`; `ask` rebuilds every page of an export destination.
    void WriteReport(const std::string& root, bool ask);
    void ExportClosed();
    void StartViewer(const std::string& list, ViewerKind kind);

    Session& s_;
    ProgramWindows& windows_;
    Browser& browser_;
    TDateiForm& fileManager_;
    TRenameForm& renameDialog_;
    TExportForm& exportWindow_;
    Texportsearchform& exportSearch_;
    std::unique_ptr<FileManager> manager_;
    ExportSelection selection_;
};

}  // namespace tramel
