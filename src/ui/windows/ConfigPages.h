#pragma once
// The controls of the configuration window's pages, laid out and named. What the controls do is
// connected by the window itself, which finds them by their names.
class QTabWidget;
class QWidget;

namespace tramel {

// The settings pages in their tab order: import, download (common, HTTP, FTP), types, save, finish,
// misc., Proxies, report.
void BuildSettingsPages(QTabWidget* pages);
// The import panel of the diagnostic mode: address, title and "get all from browser".
void BuildImportPanel(QWidget* panel);

}  // namespace tramel
