/*
 * Creates the controls of the settings tabs and of the import panel, with their ranges, starting
 * captions and object names, but neither loads nor stores settings. BuildSettingsPages runs one
 * builder per tab; most of them stack their controls through a short-lived PageRows, which closes
 * the page when it goes out of scope. Controls are reached later by object name, and the language
 * switch's texts are keyed by these names too, so renaming one here needs the same change there.
 * Qt parents own all the widgets.
 */
#include "ui/windows/ConfigPages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <climits>
#include <initializer_list>

#include "ui/windows/ColourEditor.h"
#include "ui/windows/NamedControls.h"
#include "ui/windows/SkinListBox.h"

namespace tramel {

namespace {

// A page's scroll area that asks for room for all of its content: a page is shown whole where the
// screen allows and scrolls where it does not (a small screen, a large scale factor), never clipped.
class WholePage : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // QScrollArea limits its own hint to a size derived from the font, which would make tall pages
    // scroll even on a large screen. The frame counts twice, once for each side; without a content
    // widget the base hint serves.
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

// The content of a new tab page, inside its scroll area.
QWidget* AddPage(QTabWidget* tabs, const char* name, const char* title) {
    // The object name goes to the outer page, while the controls are put on the unnamed content
    // widget inside the scroll area. A findChild from the page still reaches them, since it
    // searches all levels.
    auto* page = Named(new QWidget(tabs), name);
    tabs->addTab(page, title);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new WholePage(page);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the tab; otherwise it would stay at its own size and the
    // stretches in its grid would have no spare room to share out.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    scroll->setWidget(content);
    layout->addWidget(scroll);
    return content;
}

// One page: controls stacked in rows of a two-column grid, the rest of the page left empty below.
class PageRows {
public:
    PageRows(QTabWidget* tabs, const char* name, const char* title)
        : page_(AddPage(tabs, name, title)), grid_(new QGridLayout(page_)) {
        grid_->setVerticalSpacing(2);
        // Values stay as narrow as they need; what they mean takes the rest of the row.
        grid_->setColumnStretch(1, 1);
    }
    // Gives the first unused row all the spare height, which pushes the controls to the top. This
    // has to come after the last control, so a PageRows must live exactly as long as its page is
    // being filled.
    ~PageRows() { grid_->setRowStretch(grid_->rowCount(), 1); }

    QWidget* page() const { return page_; }

    template <typename Control>
    Control* Wide(Control* control) {
        // rowCount() is the first free row, so each control lands below the earlier ones. A fresh
        // grid already counts one row: the first control goes to row 1 and row 0 stays empty,
        // taking no height.
        grid_->addWidget(control, grid_->rowCount(), 0, 1, 2);
        return control;
    }
    QCheckBox* Check(const char* name, const char* caption) {
        return Wide(Named(new QCheckBox(caption, page_), name));
    }
    // A spin edit with its label to the right, as a value and what it counts.
    QSpinBox* Spin(const char* labelName, const char* caption, const char* name, int min, int max,
                   int step = 1) {
        auto* spin = Named(new QSpinBox(page_), name);
        spin->setRange(min, max);
        spin->setSingleStep(step);
        // Read once for both cells, because adding the spin edit raises rowCount(). With 4 rows
        // the spin edit goes to row 4; asking again for the label would give 5 and put it one row
        // too low.
        const int row = grid_->rowCount();
        grid_->addWidget(spin, row, 0);
        auto* label = Named(new QLabel(caption, page_), labelName);
        // The buddy link serves keyboard focus alone; disabling the spin edit does not grey its
        // label.
        label->setBuddy(spin);
        grid_->addWidget(label, row, 1);
        return spin;
    }
    // A label above an edit with a small button beside it.
    QLineEdit* EditWithButton(const char* labelName, const char* caption, const char* name,
                              const char* buttonName) {
        Wide(Named(new QLabel(caption, page_), labelName));
        auto* row = new QHBoxLayout;
        auto* edit = Named(new QLineEdit(page_), name);
        row->addWidget(edit);
        auto* button = Named(new QPushButton(">", page_), buttonName);
        // Four times the width of its character, so the button follows the font instead of a fixed
        // pixel size.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(">") * 4);
        row->addWidget(button);
        grid_->addLayout(row, grid_->rowCount(), 0, 1, 2);
        return edit;
    }
    // Buttons side by side on one row.
    void Buttons(std::initializer_list<std::pair<const char*, const char*>> buttons) {
        auto* row = new QHBoxLayout;
        for (const auto& [name, caption] : buttons)
            row->addWidget(Named(new QPushButton(caption, page_), name));
        grid_->addLayout(row, grid_->rowCount(), 0, 1, 2);
    }

private:
    // Must stay declared before grid_, whose initialiser uses it: members are initialised in the
    // order of their declaration.
    QWidget* page_;
    QGridLayout* grid_;
};

QGroupBox* RadioGroup(QWidget* parent, const char* name, const char* caption,
                      std::initializer_list<const char*> items, int columns) {
    auto* group = Named(new QGroupBox(caption, parent), name);
    auto* layout = new QGridLayout(group);
    int index = 0;
    for (const char* item : items) {
        // The buttons exclude each other because they share the group box as parent. They carry no
        // object names, so an item is known by its position in the list.
        auto* radio = new QRadioButton(item, group);
        // Fills row by row: with two columns, items 0 and 1 share row 0 and a third would start
        // row 1. `columns` must not be 0, as it divides the index.
        layout->addWidget(radio, index / columns, index % columns);
        ++index;
    }
    return group;
}

QSpinBox* ArrowsOnly(QSpinBox* spin) {
    // Locks typing but leaves the arrows working, so the value moves by single steps within the
    // range.
    spin->findChild<QLineEdit*>()->setReadOnly(true);
    return spin;
}

void BuildImportPage(QTabWidget* pages) {
    PageRows rows(pages, "TabSheet4", "import");
    // Four levels can be chosen, 0 to 3.
    ArrowsOnly(rows.Spin("Label20", "Follow links to level", "LevelSpinEdit", 0, 3));
    rows.Check("FromBrowserCheckbox", "from Browser");
    // The whole group starts disabled, and its radio buttons with it.
    rows.Wide(RadioGroup(rows.page(), "browserGroup", "get page", {"from browser", "from net"}, 2))
        ->setEnabled(false);
    rows.EditWithButton("BrowserLabel", "Browser :", "BrowserEdit", "GetBrowserButton");
    rows.Check("ThumbsCheckbox", "Load Thumbnails");
    rows.Check("ScriptsCheckbox", "load scripts");
    rows.Check("LoadOnceCheckbox", "load each address once");
    rows.Check("OnlyServerCheckBox", "Only on same server");
    rows.Check("ConvToHTMLCheckBox", "convert '.pl' and '.cgi' or 'exe' and 'dll' to '.html'");
    rows.Check("usePasswordCheckBox", "use login/password");
    rows.Check("ShowDirCheckBox", "show directory");
}

// The download page holds its own three pages; the waits and size caps of the network sit with the
// protocol they concern.
void BuildDownloadPage(QTabWidget* pages) {
    // Made without AddPage, since each inner page brings its own scroll area and a further one
    // around them would nest the scrolling.
    auto* page = Named(new QWidget(pages), "TabSheet5");
    pages->addTab(page, "download");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* inner = Named(new QTabWidget(page), "PageControl3");
    layout->addWidget(inner);
    {
        // Each inner page has its own block, so that its PageRows ends, and sets the bottom
        // stretch, before the next page begins.
        PageRows rows(inner, "TabSheet11", "common");
        rows.Spin("Label2", "simultaneous connections", "ConnectionsSpinEdit", 1, 50);
        rows.Check("SaveAbortedsCheckBox", "save aborted links");
        rows.Spin("PauseLabel", "ms pause after each file", "TransferPauseSpinEdit", 0, 10000, 100);
        rows.Spin("PerServerLabel", "connections per server", "PerServerSpinEdit", 1, 50);
        rows.Spin("RandomPauseLabel", "ms random pause per server", "RandomPauseSpinEdit", 0, 600000, 100);
        rows.Check("RobotsCheckBox", "obey robots.txt");
        // The same upper bound as kMostKBps in the bandwidth dialog; keep the two equal, or one
        // window will cut a value the other accepts.
        rows.Spin("MaxKBpsLabel", "kB/s at most for the run (0: no limit)", "MaxKBpsSpinEdit", 0, 10000000,
                  50);
        rows.Spin("ConnectTimeoutLabel", "seconds to connect", "ConnectTimeoutSpinEdit", 1, 600, 5);
        // This caption and the next one read as one sentence across two rows, so the rows must
        // stay together and in this order. The upper bound is 1048576 bytes a second.
        rows.Spin("LowSpeedLimitLabel", "bytes/s at least ...", "LowSpeedLimitSpinEdit", 0, 1 << 20, 1);
        rows.Spin("LowSpeedTimeLabel", "... within seconds", "LowSpeedTimeSpinEdit", 1, 3600, 10);
    }
    {
        PageRows rows(inner, "TabSheet13", "HTTP");
        rows.Spin("Label4", "times try broken/unfinished links again", "TryAgainSpinEdit", 0, 10);
        rows.Check("RefererCheckBox", "transmit reference URL");
        rows.Check("ModifiedCheckBox", "check for modified size");
        rows.Check("LittlePicsCheckbox", "avoid gifs < 5kB");
        // Counted in kB up to INT_MAX, so the number of bytes can exceed 32 bits: convert in a
        // 64-bit type. An arrow click moves it by 1024 kB, from 1 to 1025.
        rows.Spin("MaxDocumentLabel", "kB largest file", "MaxDocumentSpinEdit", 1, INT_MAX, 1024);
        rows.Spin("MaxPageLabel", "kB largest page followed", "MaxPageSpinEdit", 1, INT_MAX, 1024);
        rows.Spin("RetryAfterLabel", "seconds longest wait a server asks", "RetryAfterSpinEdit", 0, 3600, 10);
    }
    {
        PageRows rows(inner, "TabSheet14", "FTP");
        rows.Spin("Label14", "connection retry", "FTPtryagainSpinEdit", 0, 10);
        // A spin box pulls values into its range without a word: a stored 3 would show as 5, and
        // be saved as 5 if the field is read back.
        rows.Spin("Label15", "seconds rest time", "FTPRestTimeSpinEdit", 5, 120, 5);
        rows.Spin("FTPResponseLabel", "seconds to wait for an answer", "FTPResponseSpinEdit", 1, 600, 5);
    }
}

void BuildTypesPage(QTabWidget* pages) {
    PageRows rows(pages, "TabSheet9", "types");
    auto* list = rows.Wide(Named(new QListWidget(rows.page()), "CheckListBox1"));
    // Room for about five lines of text, whatever the font size.
    list->setMinimumHeight(list->fontMetrics().height() * 5);
    auto* patterns = rows.Wide(Named(new QLabel("-", rows.page()), "Label12"));
    // Wrapping lets a long text grow downwards instead of widening the page.
    patterns->setWordWrap(true);
    rows.Buttons({{"addType", "add"}, {"deleteType", "delete"}, {"typeProperties", "properties"}});
    rows.Check("AvoidCGIBINCheckBox", "avoid 'cgi-bin'");
}

void BuildSavePage(QTabWidget* pages) {
    PageRows rows(pages, "TabSheet6", "save");
    rows.EditWithButton("Label5", "Directory :", "verzeichnisedit", "BitBtn2");
    rows.Check("DateDirCheckBox", "save with date-dir");
    rows.Check("SaveBrokenCheckBox", "save broken links");
    rows.Check("OverwriteCheckBox", "overwrite files");
    rows.Check("NonFollowedHTMLCheckBox", "generate Page for each non followed Link");
    rows.Check("CacheCheckbox", "use Cache");
    rows.Check("DeleteScriptCheckbox", "remove JavaScript");
}

void BuildFinishPage(QTabWidget* pages) {
    PageRows rows(pages, "TabSheet7", "finish");
    rows.Check("AutocloseCheckBox", "autoclose");
    rows.Check("ReportCheckBox", "show report ");
    rows.Check("beepCheckbox", "play signal when finished");
}

void BuildMiscPage(QTabWidget* pages) {
    PageRows rows(pages, "TabSheet10", "misc.");
    // The item order gives English position 0 and Deutsch position 1; code that reads the choice
    // by position depends on it.
    rows.Wide(RadioGroup(rows.page(), "LanguageGroup", "Language / Sprache", {"English", "Deutsch"}, 2));
    rows.Wide(Named(new QLabel("Version#", rows.page()), "VersionLabel"));
    rows.Wide(Named(new QLabel("Skin :", rows.page()), "Label24"));
    rows.Wide(Named(new SkinListBox(rows.page()), "SkinComboBox"));
    rows.Buttons({{"addSkinButton", "add Skin [local]"}, {"OnlineSkinsButton", "choose new Skin [online]"}});
    rows.Check("ListColorCheckBox", "List in standard color");
    rows.Check("StayOnTopCheckBox", "stay on top");
    rows.Check("SavePosCheckBox", "Save Window Position");
    rows.Check("RunStripCheckBox", "show the run strip");
    rows.Buttons({{"LogCompButton", "compr. logfile"},
                  {"ExportButton", "export / delete data"},
                  {"InfoTextButton", "show infotext"}});
}

void BuildProxiesPage(QTabWidget* pages) {
    PageRows rows(pages, "TabSheet12", "Proxies");
    rows.Check("ProxyCheckBox", "use Proxy Server");
    // The proxy table has three columns, so it gets a widget and grid of its own and enters the
    // page as one wide row, leaving the page's two columns alone.
    auto* table = new QWidget(rows.page());
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Named(new QLabel("Server :", table), "Label18"), 0, 1);
    grid->addWidget(Named(new QLabel("Port :", table), "Label19"), 0, 2);
    // Each row holds the label's object name, its caption, then the names of the server and port
    // edits.
    const char* proxies[2][4] = {{"Label16", "HTTP :", "HTTPProxyEdit", "HTTPProxyPortEdit"},
                                 {"Label17", "FTP :", "FTPProxyEdit", "FTPProxyPortEdit"}};
    for (int row = 0; row < 2; ++row) {
        // Row 0 and column 0 are taken by the headings, hence row + 1: HTTP lands in row 1 and FTP
        // in row 2.
        grid->addWidget(Named(new QLabel(proxies[row][1], table), proxies[row][0]), row + 1, 0);
        auto* server = Named(new QLineEdit(table), proxies[row][2]);
        auto* port = Named(new QLineEdit(table), proxies[row][3]);
        // A maximum width of eight digits keeps the port narrow, and the stretch on column 1 gives
        // the remaining width to the server.
        port->setMaximumWidth(port->fontMetrics().horizontalAdvance("0") * 8);
        // Both edits start disabled and need enabling one by one, as the table around them stays
        // enabled.
        server->setEnabled(false);
        port->setEnabled(false);
        grid->addWidget(server, row + 1, 1);
        grid->addWidget(port, row + 1, 2);
    }
    grid->setColumnStretch(1, 1);
    rows.Wide(table);
    rows.Check("SaveSpecialProxyCheckBox", "save only in this configuration");
    rows.Buttons({{"LoadMainProxiesButton", "load main proxy configuration"}});
}

void BuildReportPage(QTabWidget* pages) {
    PageRows rows(pages, "TabSheet15", "report");
    rows.Wide(RadioGroup(rows.page(), "FrameGroup", "Index-Frame", {"left", "right"}, 2));
    // The range is symmetric around 0 and includes negative sizes, so the value must be kept in a
    // signed type.
    rows.Spin("Label6", "Fontsize:", "FontSizeSpinEdit", -3, 3);
    auto* group = new QWidget(rows.page());
    auto* groupRow = new QHBoxLayout(group);
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->addWidget(Named(new QLabel("Group:", group), "Label13"));
    groupRow->addWidget(Named(new QLineEdit(group), "GroupEdit"), 1);
    rows.Wide(group);
    rows.Check("SlideShowCheckBox", "create SlideShow");
    rows.Spin("Label21", "Interval (sec):", "SlideShowSpinEdit", 2, 60)->setEnabled(false);
    // Spin returns the spin edit alone, so its label is fetched by name to be greyed along with
    // it. The lookup starts at the content widget, the label's parent.
    rows.page()->findChild<QLabel*>("Label21")->setEnabled(false);
    rows.Check("SlideThumbsCheckBox", "add thumbnails")->setEnabled(false);
    rows.Check("ExistingBrowserCheckBox", "use existing Browser window");
    // The editor comes without colours; it ignores clicks on its panels until Load gives it a
    // configuration.
    rows.Wide(Named(new ColourEditor(rows.page()), "ColourEditor"));
}

}  // namespace

void BuildSettingsPages(QTabWidget* pages) {
    // Tabs appear in the order of these calls, so moving a line moves the tab and changes its
    // index.
    BuildImportPage(pages);
    BuildDownloadPage(pages);
    BuildTypesPage(pages);
    BuildSavePage(pages);
    BuildFinishPage(pages);
    BuildMiscPage(pages);
    BuildProxiesPage(pages);
    BuildReportPage(pages);
}

void BuildImportPanel(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->addWidget(Named(new QLabel("URL:", panel), "Label1"), 0, 0);
    grid->addWidget(Named(new QLineEdit(panel), "AdressEdit"), 0, 1);
    grid->addWidget(Named(new QLabel("Title:", panel), "Label3"), 1, 0);
    grid->addWidget(Named(new QLineEdit(panel), "TitleEdit"), 1, 1);
    grid->addWidget(Named(new QPushButton("get all from browser", panel), "getall"), 2, 1);
    // Row 3 holds nothing and takes the spare height, keeping the three rows above it together at
    // the top.
    grid->setRowStretch(3, 1);
    // Disabling the panel disables everything in it; enabling it again brings all the controls
    // back at once, since none is disabled on its own here.
    panel->setEnabled(false);
}

}  // namespace tramel
