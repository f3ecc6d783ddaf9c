/*
 * Runs the configuration window, which edits one configuration record and a few program-wide
 * values through controls looked up by name. The constructor builds the pages first and then
 * connects signals to the named controls, so every lookup depends on that order. Bind stores the
 * context and calls ShowSettings, which copies the record into the controls; from then on each
 * user change goes back into the record through tables that pair a control name with a member. The
 * flag showing_ is up while code fills the controls, so their change signals do not count as user
 * edits. Saving is handed to a free function, which gets this window as the party to put its
 * questions to.
 */
#include "ui/windows/ConfigWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "config/DirectoryAdvice.h"
#include "config/SettingsWrites.h"
#include "platform/Paths.h"
#include "ui/Texts.h"
#include "ui/windows/ColourEditor.h"
#include "ui/windows/ConfigPages.h"
#include "ui/windows/FileTypeEditor.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"
#include "ui/windows/TopWindow.h"

namespace tramel {

namespace {

using C = TConfiguration;

// Pairs a check box with a bool member of the configuration, so one loop can load all the boxes
// and another can connect them.
struct CheckField {
    const char* name;
    bool C::*field;
    bool inverted = false;  // the box shows the opposite of the setting
};
// Each name must match a check box built on the pages. A box listed here is loaded by ShowSettings
// and written back by ConnectBindings without further code; extra reactions to it are added in
// ConnectHandlers.
constexpr CheckField kChecks[] = {
    {"FromBrowserCheckbox", &C::BrowserImport},
    {"ThumbsCheckbox", &C::LoadThumbs},
    {"ScriptsCheckbox", &C::LoadScripts},
    {"LoadOnceCheckbox", &C::LoadOnce},
    {"RobotsCheckBox", &C::Robots},
    {"OnlyServerCheckBox", &C::SameServer},
    {"ConvToHTMLCheckBox", &C::CgiToHTML},
    {"usePasswordCheckBox", &C::UsePassword},
    {"ShowDirCheckBox", &C::ShowDir},
    {"SaveAbortedsCheckBox", &C::SaveAborteds},
    {"RefererCheckBox", &C::AdressAsReferer},
    {"ModifiedCheckBox", &C::CheckModified},
    {"LittlePicsCheckbox", &C::LittleGIFs, true},
    {"AvoidCGIBINCheckBox", &C::AviodCgiBin},
    {"DateDirCheckBox", &C::SaveDateDir},
    {"SaveBrokenCheckBox", &C::SaveBroken},
    {"OverwriteCheckBox", &C::Overwrite},
    {"NonFollowedHTMLCheckBox", &C::ZeroLevelHTMLs},
    {"CacheCheckbox", &C::Cache},
    {"DeleteScriptCheckbox", &C::RemoveScript},
    {"AutocloseCheckBox", &C::AutoClose},
    {"ReportCheckBox", &C::ShowReport},
    {"beepCheckbox", &C::FinishedBeep},
    {"ListColorCheckBox", &C::ListStandardColor},
    {"StayOnTopCheckBox", &C::StayOnTop},
    {"SavePosCheckBox", &C::SavePos},
    {"ProxyCheckBox", &C::Proxies},
    {"SaveSpecialProxyCheckBox", &C::SaveSpecialProxy},
    {"SlideShowCheckBox", &C::SlideShow},
    {"SlideThumbsCheckBox", &C::SlideShowThumbs},
    {"ExistingBrowserCheckBox", &C::SlideShowNewWindow, true},
};

// Pairs a control with an int member. It serves spin boxes, where the int is the value, and radio
// groups, where it is the index of the chosen button.
struct NumberField {
    const char* name;
    int C::*field;
};
constexpr NumberField kNumbers[] = {
    {"LevelSpinEdit", &C::Level},
    {"ConnectionsSpinEdit", &C::Connections},
    {"TransferPauseSpinEdit", &C::TransferPause},
    {"PerServerSpinEdit", &C::PerServer},
    {"RandomPauseSpinEdit", &C::RandomPause},
    {"MaxKBpsSpinEdit", &C::MaxKBps},
    {"ConnectTimeoutSpinEdit", &C::ConnectTimeout},
    {"LowSpeedLimitSpinEdit", &C::LowSpeedLimit},
    {"LowSpeedTimeSpinEdit", &C::LowSpeedTime},
    {"TryAgainSpinEdit", &C::TryAgain},
    {"MaxDocumentSpinEdit", &C::MaxDocumentKB},
    {"MaxPageSpinEdit", &C::MaxPageKB},
    {"RetryAfterSpinEdit", &C::RetryAfterMax},
    {"FTPtryagainSpinEdit", &C::FTPTryAgain},
    {"FTPRestTimeSpinEdit", &C::FTPRestTime},
    {"FTPResponseSpinEdit", &C::FTPResponseTimeout},
    {"FontSizeSpinEdit", &C::ReportFontSize},
    {"SlideShowSpinEdit", &C::SlideShowInterval},
};

// Pairs a line edit with a string member. The string is treated as UTF-8 when it is shown.
struct TextField {
    const char* name;
    std::string C::*field;
};
// The directory and browser fields are missing here because they need more than a plain copy: the
// directory gets its separator when editing ends, and the browser belongs to the program-wide
// settings.
constexpr TextField kTexts[] = {
    {"GroupEdit", &C::Group},
    {"HTTPProxyEdit", &C::HTTPProxy},
    {"HTTPProxyPortEdit", &C::HTTPProxyPort},
    {"FTPProxyEdit", &C::FTPProxy},
    {"FTPProxyPortEdit", &C::FTPProxyPort},
};

// The stored number is the position of the button within its group, counted from 0, so reordering
// the radio buttons on the page would change the meaning of saved values.
constexpr NumberField kChoices[] = {{"browserGroup", &C::LoadFromNet}, {"FrameGroup", &C::ReportFrame}};

// These edits are enabled together, and just while ProxyCheckBox is ticked; see EnableDependents.
constexpr const char* kProxyEdits[] = {"HTTPProxyEdit", "HTTPProxyPortEdit", "FTPProxyEdit",
                                       "FTPProxyPortEdit"};
// Edits in which Enter moves on to the next control.
constexpr const char* kEnterMovesOn[] = {"verzeichnisedit", "BrowserEdit", "GroupEdit"};

// Links the object name of a page or button to the help context reported for whatever lies inside
// it.
struct HelpContext {
    const char* name;
    int context;
};
// Sub-pages first: a control takes the context of the innermost page that holds it.
constexpr HelpContext kHelpContexts[] = {
    {"SaveCfg", 28},   {"TabSheet11", 22}, {"TabSheet13", 22}, {"TabSheet14", 22},
    {"TabSheet4", 21}, {"TabSheet5", 22},  {"TabSheet9", 23},  {"TabSheet6", 24},
    {"TabSheet7", 25}, {"TabSheet10", 26}, {"TabSheet12", 29}, {"TabSheet15", 30},
};
// Used when the walk up from a control meets no name in the table, or when there is no control
// under the mouse.
constexpr int kWindowHelpContext = 20;

constexpr Bilingual kLevelWithTypes{
    "There are any filetypes defined on the tabsheet 'types'.\r\nIn the last level - only these types of "
    "file "
    "will be imported!",
    "Es sind auf der Registerkarte 'Dateitypen' spezielle Typen\r\nfestgelegt! Es werden deshalb in der "
    "letzten "
    "zu importierenden\r\nEbene nur die betreffenden Dateitypen geladen!"};
constexpr Bilingual kFolderTitle{"Download-Directory : ", "Download-Verzeichnis : "};
constexpr Bilingual kSaveTitle{"Save Config File to..", "Konfiguration sichern in ..."};
constexpr const char* kSaveFilter = "Tramel (*.trc);;All files (*)";

std::string MainProxiesQuestion(const std::string& fileName, char lang) {
    if (IsGerman(lang))
        return "Sollen die Werte für diese spezielle Proxy-Konfiguration in\r\n'" + fileName +
               "' durch die allgemeinen Werte ersetzt werden?";
    return "Really replace these special proxy-adjustments in\r\n'" + fileName + "' by the general values?";
}

// Passes the length explicitly, so the view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Takes direct children alone, in the order they were added to the group. That order supplies the
// index stored for a choice and the ids of the language buttons.
QList<QRadioButton*> RadioItems(const QWidget* group) {
    return group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

}  // namespace

// Builds the whole window without any settings. Until Bind supplies a context, the connected
// handlers that need one return without doing anything.
TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    // CustomizeWindowHint drops the default title bar set, so the buttons are just those listed: a
    // system menu and close, with no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    outerPages_ = Named(new QTabWidget(this), "PageControl1");
    layout->addWidget(outerPages_);
    auto* importSheet = Named(new QWidget(outerPages_), "TabSheet1");
    outerPages_->addTab(importSheet, "Import");
    auto* importLayout = new QVBoxLayout(importSheet);
    auto* importPanel = Named(new QWidget(importSheet), "ImportPanel");
    importLayout->addWidget(importPanel);
    BuildImportPanel(importPanel);
    auto* configSheet = Named(new QWidget(outerPages_), "TabSheet2");
    outerPages_->addTab(configSheet, "config");
    // In normal operation only the settings are shown, without the outer tabs.
    outerPages_->tabBar()->hide();
    outerPages_->setCurrentWidget(configSheet);

    auto* configLayout = new QVBoxLayout(configSheet);
    configLayout->setContentsMargins(0, 0, 0, 0);
    auto* configPanel = Named(new QWidget(configSheet), "ConfigPanel");
    configLayout->addWidget(configPanel);
    auto* panelLayout = new QVBoxLayout(configPanel);
    panelLayout->setContentsMargins(4, 4, 4, 4);
    settingsPages_ = Named(new QTabWidget(configPanel), "PageControl2");
    // All the settings controls come into being here. The lookups by name further down would find
    // nothing if they ran earlier.
    BuildSettingsPages(settingsPages_);
    panelLayout->addWidget(settingsPages_);
    auto* bottom = Named(new QWidget(configPanel), "Panel1");
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(Named(new QWidget(bottom), "Panel2"), 1);
    bottomLayout->addWidget(Named(new QPushButton("Save CFG", bottom), "SaveCfg"));
    panelLayout->addWidget(bottom);

    languageGroup_ = new QButtonGroup(this);
    // The id is the group's size before the button is added, so the first button gets 0 and the
    // second 1. Id 1 stands for German wherever the group is read or set.
    for (QRadioButton* item : RadioItems(Find<QGroupBox>("LanguageGroup")))
        languageGroup_->addButton(item, static_cast<int>(languageGroup_->buttons().size()));
    languageGroup_->button(0)->setChecked(true);
    types_ = Find<QListWidget>("CheckListBox1");
    for (const char* name :
         {"GetBrowserButton", "LogCompButton", "ExportButton", "InfoTextButton", "getall"}) {
        auto* button = Find<QPushButton>(name);
        // A button stays disabled until SetCommand supplies its action, so a click cannot reach
        // commands_.at with a missing entry, which would throw.
        button->setEnabled(false);
        connect(button, &QPushButton::clicked, this, [this, name] { commands_.at(name)(); });
    }
    for (const char* name : kEnterMovesOn) Find<QLineEdit>(name)->installEventFilter(this);
    // The bindings are connected before the handlers. Qt calls slots in the order of connection,
    // so when a handler emits its signal the record already holds the new value.
    ConnectBindings();
    ConnectHandlers();
    ConnectFileTypes();
    ConnectSkins();
    ApplyTexts(this, TextSet::BuiltIn);
    setMinimumSize(300, 251);
    // Comes after the texts are applied, because their width decides how much room the window
    // needs.
    FitToScreen();
}

// Large enough for every page and every tab where the screen allows; on a smaller screen the pages
// scroll and the tabs get arrows. The window only grows, so a size the user chose stays.
void TForm1::FitToScreen() {
    constexpr int kPanelMargins = 16;
    QSize wanted = sizeHint();
    // The tab bar may need more width than the pages. With a page hint of 500 and a tab bar of
    // 620, the wanted width is 620 + 16 = 636.
    wanted.setWidth(std::max(wanted.width(), settingsPages_->tabBar()->sizeHint().width() + kPanelMargins));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Nine tenths of the free desktop area is the limit: 1920 x 1040 available gives 1728 x 936.
    // Without a screen a fixed size stands in.
    const QSize room = screen ? screen->availableGeometry().size() * 9 / 10 : QSize(800, 600);
    // Before the first explicit resize the widget has just a default size, which must not count as
    // the user's choice. The empty QSize is -1 x -1, so expandedTo then takes the wanted size.
    const QSize current = testAttribute(Qt::WA_Resized) ? size() : QSize();
    // The wanted size is cut to the screen limit before it is merged with the current one. A
    // window already larger than the limit therefore keeps its size, and the minimum size wins
    // over both.
    resize(current.expandedTo(wanted.boundedTo(room)).expandedTo(minimumSize()));
}

TForm1::~TForm1() = default;

// Keeps its own copy of the context object and fills the controls from it at once. Binding again
// replaces the context; the handlers read context_ when they run, so they need no reconnecting.
void TForm1::Bind(const ConfigWindowContext& context) {
    context_ = std::make_unique<ConfigWindowContext>(context);
    ShowSettings();
}

// Keeps a plain pointer and takes no ownership, so the editor must live as long as this window may
// use it. Each call adds connections, so attaching the same editor twice would run its handlers
// twice per click.
void TForm1::AttachFileTypeEditor(TAddTypeForm& editor) {
    editor_ = &editor;
    connect(editor_, &TAddTypeForm::okClicked, this, [this] { OKButtonClick(); });
    connect(editor_, &TAddTypeForm::cancelClicked, this, [this] { cancelButtonClick(); });
}

// Stores the action before enabling the button. The name has to be one of the buttons connected in
// the constructor, since a click looks the action up by that name. A second call for the same name
// replaces the action.
void TForm1::SetCommand(const char* buttonName, std::function<void()> command) {
    commands_[buttonName] = std::move(command);
    Find<QPushButton>(buttonName)->setEnabled(true);
}

void TForm1::ShowDiagnosticPages() {
    outerPages_->tabBar()->show();
    Find<QWidget>("ImportPanel")->setEnabled(true);
}

// Each control writes its setting when the user changes it; while the record is being shown, nothing
// is written back.
void TForm1::ConnectBindings() {
    for (const CheckField& bound : kChecks)
        connect(Find<QCheckBox>(bound.name), &QCheckBox::toggled, this, [this, bound](bool checked) {
            // The inequality flips the value for inverted boxes: ticking LittlePicsCheckbox gives
            // true != true, so LittleGIFs becomes false. ShowSettings uses the same test in the
            // other direction.
            if (!showing_ && context_) context_->config.*bound.field = checked != bound.inverted;
        });
    for (const NumberField& bound : kNumbers)
        connect(Find<QSpinBox>(bound.name), &QSpinBox::valueChanged, this, [this, bound](int value) {
            if (!showing_ && context_) context_->config.*bound.field = value;
        });
    // textEdited fires for typing but not for setText, so filling the field from code needs no
    // check of showing_.
    for (const TextField& bound : kTexts)
        connect(Find<QLineEdit>(bound.name), &QLineEdit::textEdited, this,
                [this, bound](const QString& text) {
                    if (context_) context_->config.*bound.field = text.toStdString();
                });
    for (const NumberField& bound : kChoices) {
        const QList<QRadioButton*> items = RadioItems(Find<QGroupBox>(bound.name));
        for (int i = 0; i < items.size(); ++i)
            connect(items[i], &QRadioButton::toggled, this, [this, bound, i](bool on) {
                // Changing the choice toggles two buttons, the old one off and the new one on.
                // Acting on the one switched on stores the new index and ignores the other signal.
                if (on && !showing_ && context_) context_->config.*bound.field = i;
            });
    }
    connect(Find<QLineEdit>("BrowserEdit"), &QLineEdit::textEdited, this, [this](const QString& text) {
        // The value in memory follows every keystroke, while writing it to the store waits for the
        // end of editing below.
        if (context_) context_->program.Browser = text.toStdString();
    });
    // A program-wide value: written once the user is done with the field, for every configuration.
    connect(Find<QLineEdit>("BrowserEdit"), &QLineEdit::editingFinished, this, [this] {
        // setText clears the modified flag and typing sets it, so merely passing through the field
        // writes nothing to the store.
        if (!context_ || !Find<QLineEdit>("BrowserEdit")->isModified()) return;
        // Cleared before saving, because editingFinished can come again for the same text, for
        // instance when focus leaves later; the second call then finds nothing to save.
        Find<QLineEdit>("BrowserEdit")->setModified(false);
        SaveProgramValue(context_->program, ProgramValue::Browser, context_->store, context_->prompter,
                         context_->language);
    });
    // Program-wide too, and written at once like the browser.
    connect(Find<QCheckBox>("RunStripCheckBox"), &QCheckBox::toggled, this, [this](bool on) {
        // toggled also fires for setChecked, so without the check of showing_ loading a
        // configuration would write to the store.
        if (showing_ || !context_) return;
        context_->program.ShowRunStrip = on;
        SaveProgramValue(context_->program, ProgramValue::RunStrip, context_->store, context_->prompter,
                         context_->language);
        emit runStripChanged(on);
    });
}

void TForm1::ConnectHandlers() {
    // Wraps a handler so that it runs for changes by the user with a context bound. Handlers
    // connected this way may use context_ without testing it.
    const auto onUserChange = [this](auto signalOwner, auto signal, auto handler) {
        connect(signalOwner, signal, this, [this, handler](auto value) {
            if (!showing_ && context_) handler(value);
        });
    };
    onUserChange(Find<QSpinBox>("LevelSpinEdit"), &QSpinBox::valueChanged,
                 [this](int level) { LevelSpinEditChange(level); });
    onUserChange(Find<QSpinBox>("ConnectionsSpinEdit"), &QSpinBox::valueChanged,
                 [this](int value) { emit connectionsChanged(value); });
    onUserChange(Find<QCheckBox>("AutocloseCheckBox"), &QCheckBox::toggled,
                 [this](bool on) { emit autocloseChanged(on); });
    onUserChange(Find<QCheckBox>("usePasswordCheckBox"), &QCheckBox::toggled,
                 [this](bool on) { emit usePasswordChanged(on); });
    onUserChange(Find<QCheckBox>("ExistingBrowserCheckBox"), &QCheckBox::toggled,
                 [this](bool on) { emit existingBrowserChanged(on); });
    onUserChange(Find<QCheckBox>("ListColorCheckBox"), &QCheckBox::toggled,
                 [this](bool on) { emit listColorChanged(on); });
    onUserChange(Find<QCheckBox>("StayOnTopCheckBox"), &QCheckBox::toggled,
                 [this](bool on) { StayOnTopCheckBoxClick(on); });
    // Connected without the check of showing_, as enabling depends on what the boxes show, whoever
    // changed them.
    for (const char* name : {"FromBrowserCheckbox", "SlideShowCheckBox", "ProxyCheckBox"})
        connect(Find<QCheckBox>(name), &QCheckBox::toggled, this, [this] { EnableDependents(); });
    connect(Find<QLineEdit>("verzeichnisedit"), &QLineEdit::editingFinished, this,
            [this] { verzeichniseditExit(); });
    connect(Find<QPushButton>("BitBtn2"), &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(Find<QPushButton>("LoadMainProxiesButton"), &QPushButton::clicked, this,
            [this] { LoadMainProxiesButtonClick(); });
    connect(Find<QPushButton>("SaveCfg"), &QPushButton::clicked, this, [this] { SaveCfgClick(); });
    // idClicked reports clicks and not setChecked, so SelectLanguageItem can set the button
    // without sending languageChosen back.
    connect(languageGroup_, &QButtonGroup::idClicked, this, [this](int id) {
        emit languageChosen(id == 1 ? 'g' : 'e');
        FitToScreen();  // the other language's texts may need more room
    });
}

// Loads the record into the controls, and puts back values that a control had to limit. Call it
// again after the record was changed from outside, or the window keeps showing the old values.
void TForm1::ShowSettings() {
    if (!context_) return;
    TConfiguration& config = context_->config;
    showing_ = true;
    for (const CheckField& bound : kChecks)
        Find<QCheckBox>(bound.name)->setChecked(config.*bound.field != bound.inverted);
    for (const NumberField& bound : kNumbers) {
        auto* spin = Find<QSpinBox>(bound.name);
        // The spin box limits what it is given. With a maximum of 10, a stored 50 is shown as 10,
        // and the record then gets 10 as well, so a save writes what the user sees.
        spin->setValue(config.*bound.field);
        // The window keeps every setting within the range of its control.
        config.*bound.field = spin->value();
    }
    for (const TextField& bound : kTexts) Find<QLineEdit>(bound.name)->setText(FromUtf8(config.*bound.field));
    for (const NumberField& bound : kChoices) {
        const QList<QRadioButton*> items = RadioItems(Find<QGroupBox>(bound.name));
        // Keeps a damaged or foreign index usable: in a group of three, 7 becomes 2 and -1 becomes
        // 0. The corrected index is stored back below.
        const int chosen = std::clamp(config.*bound.field, 0, static_cast<int>(items.size()) - 1);
        items[chosen]->setChecked(true);
        config.*bound.field = chosen;
    }
    Find<QLineEdit>("verzeichnisedit")->setText(FromUtf8(config.Dir));
    Find<QLineEdit>("BrowserEdit")->setText(FromUtf8(context_->program.Browser));
    Find<QCheckBox>("RunStripCheckBox")->setChecked(context_->program.ShowRunStrip);
    ShowSkinChoice();
    // The start-up gives the main window the loaded stay-on-top state, so its command starts there
    // too; otherwise saving an untouched configuration would switch stay-on-top off.
    config.StayOnTopMenu = config.StayOnTop;
    Find<ColourEditor>("ColourEditor")->Load(config);
    ShowFileTypes();
    ShowProxyOwnership();
    showing_ = false;
    // Needed even though the boxes trigger it themselves, because setChecked emits nothing when
    // the state stays the same.
    EnableDependents();
}

// Refreshes the one field after the number of connections was changed elsewhere, without sending
// connectionsChanged back to the sender.
void TForm1::ShowConnections() {
    if (!context_) return;
    // Remembers the former state instead of simply clearing the flag afterwards, so a call made
    // while the window is already being filled does not end that state too early.
    const bool wasShowing = std::exchange(showing_, true);
    Find<QSpinBox>("ConnectionsSpinEdit")->setValue(context_->config.Connections);
    showing_ = wasShowing;
}

// A configuration with proxies of its own keeps them until the user loads the main ones.
void TForm1::ShowProxyOwnership() {
    const bool own = context_->config.SaveSpecialProxy;
    auto* special = Find<QCheckBox>("SaveSpecialProxyCheckBox");
    // ShowSettings calls this method with the flag already up. Restoring the old value keeps it up
    // for the rest of that method, while a call after a save leaves it down.
    const bool wasShowing = std::exchange(showing_, true);
    special->setChecked(own);
    showing_ = wasShowing;
    special->setEnabled(!own);
    Find<QPushButton>("LoadMainProxiesButton")->setEnabled(own);
}

// Derives the enabled state from the boxes and not from the record, so it works before Bind and
// gives the same result however often it runs.
void TForm1::EnableDependents() {
    Find<QGroupBox>("browserGroup")->setEnabled(Find<QCheckBox>("FromBrowserCheckbox")->isChecked());
    const bool slideShow = Find<QCheckBox>("SlideShowCheckBox")->isChecked();
    for (const char* name : {"Label21", "SlideShowSpinEdit", "SlideThumbsCheckBox"})
        Find<QWidget>(name)->setEnabled(slideShow);
    const bool proxies = Find<QCheckBox>("ProxyCheckBox")->isChecked();
    for (const char* name : kProxyEdits) Find<QLineEdit>(name)->setEnabled(proxies);
}

// Tells the user that selected file types restrict the last level. Level 0 or an empty list of
// patterns needs no such message. The caller has already checked context_.
void TForm1::LevelSpinEditChange(int level) {
    if (level == 0 || context_->config.SelectedPatterns.empty()) return;
    const char lang = context_->language;
    context_->prompter.MessageDialog(std::string(kLevelWithTypes.In(lang)), MsgKind::Information, lang, mbOK);
}

// Commits the directory field: adds the separator, shows the result and stores it if it differs.
// Code that fills the field has to call this itself, because setText does not emit
// editingFinished.
void TForm1::verzeichniseditExit() {
    if (!context_) return;
    auto* edit = Find<QLineEdit>("verzeichnisedit");
    const std::string dir = WithSeparator(edit->text().toStdString());
    edit->setText(FromUtf8(dir));
    // Leaving the field unchanged ends here, so downloadDirChanged is sent for a new directory and
    // not for each loss of focus.
    if (dir == context_->config.Dir) return;
    context_->config.Dir = dir;
    // Without a directory the engine keeps the one it has rather than writing into the working folder.
    if (!dir.empty()) emit downloadDirChanged(FromUtf8(dir));
}

void TForm1::BitBtn2Click() {
    // ChooseDirectory alters the field alone. The advice then runs on it, and verzeichniseditExit
    // reads the field last, so the record gets whatever text the field holds after the advice.
    if (!ChooseDirectory()) return;
    AdviseOnDownloadDirectory(DirectoryField(), context_->prompter, context_->language);
    verzeichniseditExit();
}

void TForm1::LoadMainProxiesButtonClick() {
    const char lang = context_->language;
    // Shows the file name without its path in the question: "/data/work/pages.trc" becomes
    // "pages.trc".
    const std::string name = std::filesystem::path(context_->configFileName).filename().string();
    if (context_->prompter.MessageDialog(MainProxiesQuestion(name, lang), MsgKind::Warning, lang,
                                         mbOK | mbCancel) != mrOk)
        return;
    // Reads the general values afresh from the store, after the user has agreed, and copies just
    // the proxy switch, hosts and ports into this configuration.
    const TProgramSettings main = TProgramSettings::Load(context_->store);
    TConfiguration& config = context_->config;
    config.Proxies = main.Proxies;
    config.HTTPProxy = main.HTTPProxy;
    config.HTTPProxyPort = main.HTTPProxyPort;
    config.FTPProxy = main.FTPProxy;
    config.FTPProxyPort = main.FTPProxyPort;
    // Setting ProxyCheckBox would otherwise count as a user change. The loop below also refreshes
    // GroupEdit, which does no harm because typing has kept its setting up to date.
    showing_ = true;
    Find<QCheckBox>("ProxyCheckBox")->setChecked(config.Proxies);
    for (const TextField& bound : kTexts) Find<QLineEdit>(bound.name)->setText(FromUtf8(config.*bound.field));
    showing_ = false;
    EnableDependents();
    // Unlocks the box but leaves its tick and SaveSpecialProxy as they are; the user now decides
    // whether the copied values are saved as this configuration's own.
    Find<QCheckBox>("SaveSpecialProxyCheckBox")->setEnabled(true);
    Find<QPushButton>("LoadMainProxiesButton")->setEnabled(false);
}

// StayOnTop itself was already written by the table binding, which is connected first; this adds
// the second member and tells the main window.
void TForm1::StayOnTopCheckBoxClick(bool on) {
    // The main window's stay-on-top command takes the box's state; a save stores that command's state.
    context_->config.StayOnTopMenu = on;
    emit stayOnTopChanged(on);
}

void TForm1::SaveCfgClick() {
    if (!context_) return;
    // Commits text still standing in the directory field, since a button can be triggered without
    // the field having finished its editing.
    verzeichniseditExit();
    const SaveCfgResult result =
        tramel::SaveCfgClick({context_->config, context_->program, context_->store, context_->permanent,
                              context_->configFileName, context_->programDir},
                             *this, context_->prompter, context_->language);
    // The save may have changed the directory in the record or the field, so the field is set to
    // the stored value again.
    Find<QLineEdit>("verzeichnisedit")->setText(FromUtf8(context_->config.Dir));
    // A successful save settles whether the configuration has proxies of its own, so the box and
    // button are set anew. After any other result they stay as the user left them.
    if (result == SaveCfgResult::Saved) ShowProxyOwnership();
}

void TForm1::ShowSavePage() {
    outerPages_->setCurrentWidget(Find<QWidget>("TabSheet2"));
    settingsPages_->setCurrentWidget(Find<QWidget>("TabSheet6"));
    Find<QLineEdit>("verzeichnisedit")->setFocus();
}

void TForm1::ShowBrowserField() {
    outerPages_->setCurrentWidget(Find<QWidget>("TabSheet2"));
    settingsPages_->setCurrentWidget(Find<QWidget>("TabSheet4"));
    Find<QLineEdit>("BrowserEdit")->setFocus();
}

std::string TForm1::DirectoryField() const {
    return Find<QLineEdit>("verzeichnisedit")->text().toStdString();
}

// Sets the field and the record together and sends no downloadDirChanged. A later
// verzeichniseditExit compares against the value stored here.
void TForm1::SetDirectoryField(const std::string& dir) {
    Find<QLineEdit>("verzeichnisedit")->setText(FromUtf8(dir));
    if (context_) context_->config.Dir = dir;
}

// Puts the chosen folder, with its separator, into the field and leaves the record to the caller.
// A cancelled dialog returns false and changes nothing. It also works before Bind, with English
// texts.
bool TForm1::ChooseDirectory() {
    const char lang = context_ ? context_->language : 'e';
    const QString chosen = QFileDialog::getExistingDirectory(this, FromUtf8(kFolderTitle.In(lang)),
                                                             Find<QLineEdit>("verzeichnisedit")->text());
    if (chosen.isEmpty()) return false;
    Find<QLineEdit>("verzeichnisedit")->setText(FromUtf8(WithSeparator(chosen.toStdString())));
    return true;
}

void TForm1::SelectLanguageItem(char lang) {
    languageGroup_->button(IsGerman(lang) ? 1 : 0)->setChecked(true);
}

// Climbs from the control to its parents and returns the first match, stopping at this window. The
// SaveCfg button matches itself and gives 28; a null control skips the loop and gives 20.
int TForm1::HelpContextOf(const QWidget* control) const {
    for (const QWidget* widget = control; widget && widget != this; widget = widget->parentWidget())
        for (const HelpContext& help : kHelpContexts)
            if (widget->objectName() == QLatin1String(help.name)) return help.context;
    return kWindowHelpContext;
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // The context is sent before the menu opens, so a receiver connected directly knows the topic
    // by the time an entry is picked. childAt returns null over empty ground, which HelpContextOf
    // accepts.
    emit helpContextChosen(HelpContextOf(childAt(event->pos())));
    if (helpMenu_) helpMenu_->popup(event->globalPos());
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Repeated on each showing, as the texts or the screen may have changed since the last one.
    FitToScreen();
    // Without a command the button must stay disabled, whether or not the file exists.
    if (!context_ || !commands_.contains("InfoTextButton")) return;
    std::error_code ec;
    // Checked at each showing, so the button follows the file as it comes and goes. With the error
    // code, a path that cannot be examined counts as absent and throws nothing.
    Find<QPushButton>("InfoTextButton")
        ->setEnabled(std::filesystem::exists(std::filesystem::path(context_->programDir) / "info.txt", ec));
}

// Enter in the directory, browser and group fields moves on to the next control and is not typed.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Moving the focus makes the edit emit editingFinished, which commits the directory or
            // browser text even though the edit never receives the key.
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// What "Save CFG" asks of the window.

void TForm1::ShowDirectoryPage() {
    show();
    raise();
    ShowSavePage();
}

// Opens the skin page with the list dropped down and its first entry selected.
void TForm1::ShowSkinList() {
    show();
    raise();
    settingsPages_->setCurrentWidget(Find<QWidget>("TabSheet10"));
    auto* skins = Find<QComboBox>("SkinComboBox");
    skins->setCurrentIndex(0);
    skins->showPopup();
}

// Takes the window itself off the topmost level; the stay-on-top setting in the record is not
// touched.
void TForm1::LeaveTopmost() {
    TopWindow(*this, false);
}

// Runs during a save, which starts with a bound context. A cancelled dialog gives nullopt, which
// keeps it apart from a chosen name.
std::optional<std::string> TForm1::ChooseSaveFile(const std::string& offered) {
    const char lang = context_->language;
    const QString file =
        QFileDialog::getSaveFileName(this, FromUtf8(kSaveTitle.In(lang)), FromUtf8(offered), kSaveFilter,
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty()) return std::nullopt;
    return file.toStdString();
}

// Lets the function in placement_ write window positions into the record; if none was set, the
// record keeps the positions it has.
void TForm1::StorePlacement(TConfiguration& config) {
    if (placement_) placement_(config);
}

void TForm1::ConfigurationRenamed(const std::string& fileName) {
    emit configurationRenamed(FromUtf8(fileName));
}

}  // namespace tramel
