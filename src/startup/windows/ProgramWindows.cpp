/*
 * Creates the program's windows up front, wires them to one another and to the shared Session, and
 * carries out what the start-up asks: hiding, placing, docking, enabling and showing them. The
 * main window starts off screen and stays there until PlaceMainWindow or docking moves it.
 * DockConfigurationWindow leaves a flag that ShowMainWindow reads, so that both windows are docked
 * a second time once the real frame is known. Session is held by reference and must outlive this
 * object; a new language, browser or download directory is written into it here, where its other
 * users find it.
 */
#include "startup/windows/ProgramWindows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "config/SettingsWrites.h"
#include "engine/windows/LoadWindow.h"
#include "engine/windows/PasswordForm.h"
#include "files/windows/ExportSearchDialog.h"
#include "files/windows/ExportWindow.h"
#include "files/windows/FileManagerWindow.h"
#include "files/windows/RenameDialog.h"
#include "pages/import/LogCompaction.h"
#include "pages/windows/BrowserChooser.h"
#include "pages/windows/FrameForm.h"
#include "pages/windows/PermanentLinkEditor.h"
#include "pages/windows/PermanentLinksWindow.h"
#include "startup/WindowPlacement.h"
#include "ui/Texts.h"
#include "ui/windows/ConfigWindow.h"
#include "ui/windows/ConnectionList.h"
#include "ui/windows/FileTypeEditor.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/MessageDialog.h"
#include "ui/windows/SkinFace.h"
#include "ui/windows/SkinInfoWindow.h"
#include "ui/windows/SkinLoader.h"
#include "ui/windows/TopWindow.h"

namespace tramel {

namespace {

// Horizontal position that parks a window left of the usual desktop area; the vertical position is
// left usable, so a later move can keep it.
constexpr int kOffScreen = -5000;

// The area excludes space reserved for panels and task bars. Without a primary screen a 1024 × 768
// area at the origin stands in, so the placement sums still have a real size to work with.
ScreenRect AvailableScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return {area.x(), area.y(), area.width(), area.height()};
}

// While "import.log" is compacted the windows stay disabled; the end is signalled with a beep.
class CompactionWindowsOf : public CompactionWindows {
public:
    explicit CompactionWindowsOf(StartupView& windows) : windows_(windows) {}
    void SetWindowsEnabled(bool enabled) override { windows_.SetWindowsEnabled(enabled); }
    void Beep() override { QApplication::beep(); }

private:
    // Borrowed: the adapter lives on the stack for one compaction and must not outlast the view.
    StartupView& windows_;
};

// The outer rectangle, with title bar and borders. QWidget::move positions that same outer corner
// of a top-level window, so docking results can be passed to it unchanged.
ScreenRect FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

// The window manager adds its frame a moment after a window is shown; until then only the client area
// is known. Waits for the frame, at most half a second (there is none without a window manager).
void WaitForFrame(const QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    // Equal outer and client rectangles mean that no frame has been reported yet.
    while (window.frameGeometry() == window.geometry() && waited.elapsed() < 500) {
        // The frame's size arrives as an event, so the queue has to run here; the short sleep
        // after it keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// Windows that ask or tell something: a title and a close button, nothing to minimise or maximise.
void MakeDialogFrame(QWidget& window) {
    // setWindowFlags replaces all earlier flags and hides a visible window, so this belongs before
    // the first show.
    window.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
}

}  // namespace

// skinFace_ and skinLoader_ stay null until ConnectSkins runs as the last step. Nothing earlier in
// the constructor may call Skins, ApplyLook or SwitchLanguage, which dereference them.
ProgramWindows::ProgramWindows(Session& session)
    : session_(session),
      main_(std::make_unique<TDownloadform>()),
      permanentLinks_(std::make_unique<TLinkForm>()),
      permanentLinkEditor_(std::make_unique<TNewLinkForm>()),
      fileTypeEditor_(std::make_unique<TAddTypeForm>()),
      loadWindow_(std::make_unique<TDownloadform2>()),
      fileManager_(std::make_unique<TDateiForm>()),
      dialog_(std::make_unique<Tform2>()),
      renameDialog_(std::make_unique<TRenameForm>()),
      passwordForm_(std::make_unique<TpasswordForm>()),
      exportWindow_(std::make_unique<TExportForm>()),
      exportSearch_(std::make_unique<Texportsearchform>()),
      frameForm_(std::make_unique<TFrameForm>()),
      skinInfo_(std::make_unique<TSkinInfo>()),
      configuration_(std::make_unique<TForm1>()),
      applicationTitle_(kApplicationTitle) {
    // Every window of the program, dialogs included, shows the program's picture.
    QGuiApplication::setWindowIcon(QIcon(":/pictures/tramel.png"));
    main_->setWindowTitle(QString::fromUtf8(kProgramName.data(), kProgramName.size()));
    // The y of 0 matters later: without a saved position PlaceMainWindow changes only x, which
    // puts an otherwise unmoved window at (0, 0).
    main_->move(kOffScreen, 0);
    passwordForm_->SetHelpMenu(main_->helpMenu());
    for (QWidget* dialog : std::initializer_list<QWidget*>{
             permanentLinkEditor_.get(), fileTypeEditor_.get(), renameDialog_.get(), passwordForm_.get(),
             exportSearch_.get(), frameForm_.get(), skinInfo_.get()})
        MakeDialogFrame(*dialog);
    // Closing the main window ends the program, whatever other window is open.
    for (QWidget* window : Windows())
        if (window != main_.get()) window->setAttribute(Qt::WA_QuitOnClose, false);
    // The switch comes first because it stores the letter in session_.program, the structure
    // SaveProgramValue is then given. SelectLanguage applies a language without saving it.
    QObject::connect(configuration_.get(), &TForm1::languageChosen, configuration_.get(), [this](char lang) {
        SwitchLanguage(lang);
        SaveProgramValue(session_.program, ProgramValue::Language, session_.settings, *dialog_, lang);
    });
    ConnectConfigurationWindow();
    ConnectSkins();
}

void ProgramWindows::ConnectSkins() {
    skinFace_ = std::make_unique<SkinFace>(
        SkinFaceParts{*main_, *skinInfo_, *configuration_, *fileManager_, session_.language});
    // The loader is built on the face, so the face must exist first. The member order in the class
    // also destroys the loader before the face.
    skinLoader_ = std::make_unique<SkinLoader>(
        *skinFace_, SkinLoaderContext{*main_, session_.programDir, session_.configFileName, session_.language,
                                      session_.config.ListStandardColor, *dialog_});
    // The skinned face runs its animation while downloads run.
    QObject::connect(&main_->Connections(), &ConnectionList::runningChanged, skinFace_.get(),
                     &SkinFace::SetDownloading);
}

SkinLoading& ProgramWindows::Skins() {
    return *skinLoader_;
}

// The configuration window edits the session's settings; what it changes of other windows goes here.
void ProgramWindows::ConnectConfigurationWindow() {
    // The configuration window is also the context object of the connections below, so Qt drops
    // them when it is destroyed.
    TForm1* config = configuration_.get();
    config->Bind({session_.config, session_.program, session_.settings, session_.permanent,
                  session_.configFileName, session_.programDir, session_.language, *dialog_});
    config->AttachFileTypeEditor(*fileTypeEditor_);
    config->SetHelpMenu(main_->helpMenu());
    if (session_.commandLine.testMode) config->ShowDiagnosticPages();
    // The position is read from the main window each time the source is called. Only left and top
    // are filled in; width and height keep what the configuration already holds.
    config->SetPlacementSource([this](TConfiguration& c) {
        c.left = main_->x();
        c.top = main_->y();
    });
    // The file manager is touched only while it is visible. The main window's menu item follows
    // the same signal through `mirror` below.
    QObject::connect(config, &TForm1::stayOnTopChanged, config, [this](bool on) {
        TopWindow(*main_, on);
        if (fileManager_->isVisible()) TopWindow(*fileManager_, on);
        dialog_->SetWindowOnTop(on);
    });
    QObject::connect(config, &TForm1::downloadDirChanged, config,
                     [this](const QString& dir) { session_.downloadDir = dir.toStdString(); });
    QObject::connect(config, &TForm1::configurationRenamed, config,
                     [this](const QString& name) { ShowConfigurationName(name.toStdString()); });
    // Copies a configuration switch into the main window's item called `name`. The lambda keeps
    // only the pointer, so `name` must be a string literal or live as long. One signal may feed
    // several items, as existingBrowserChanged does for its two menu entries.
    const auto mirror = [this, config](auto signal, const char* name) {
        QObject::connect(config, signal, config, [this, name](bool on) { main_->SetChecked(name, on); });
    };
    mirror(&TForm1::autocloseChanged, "AutocloseCheckBox");
    mirror(&TForm1::usePasswordChanged, "usepassword");
    mirror(&TForm1::existingBrowserChanged, "useexistingwindow1");
    mirror(&TForm1::existingBrowserChanged, "useexistingwindow1plus");
    mirror(&TForm1::stayOnTopChanged, "stayontop1");
    config->SetCommand("GetBrowserButton", [this, config] {
        // An empty result leaves both the session and the stored setting untouched.
        const std::optional<std::string> browser = GetBrowser(config);
        if (!browser) return;
        session_.program.Browser = *browser;
        config->ShowSettings();
        SaveProgramValue(session_.program, ProgramValue::Browser, session_.settings, *dialog_,
                         session_.language);
    });
    config->SetCommand("LogCompButton", [this] {
        // Lets the compaction disable the main and configuration windows through
        // SetWindowsEnabled. The directory is read from the session at the click, so a change made
        // by downloadDirChanged counts.
        CompactionWindowsOf windows(*this);
        LogCompButtonClick(session_.downloadDir, *dialog_, session_.language, windows);
    });
}

// Defined here, where the window classes are complete: the header only declares them, and
// unique_ptr needs the full type to delete. Members go in reverse order, so the skin objects go
// before the windows they refer to, and the main window is the last window destroyed.
ProgramWindows::~ProgramWindows() = default;

// The constructor's quit-on-close rule and SwitchLanguage both walk this list. A new window must
// be added here, or it misses its texts and could keep the program running after the main window
// closes.
std::vector<QWidget*> ProgramWindows::Windows() const {
    return {main_.get(),           permanentLinks_.get(), permanentLinkEditor_.get(),
            fileTypeEditor_.get(), loadWindow_.get(),     fileManager_.get(),
            dialog_.get(),         renameDialog_.get(),   passwordForm_.get(),
            exportWindow_.get(),   exportSearch_.get(),   frameForm_.get(),
            skinInfo_.get(),       configuration_.get()};
}

// Updates the session's letter and its stored text form together, for example 'g' and "g", before
// any window is given new texts. Nothing is written to the settings here.
void ProgramWindows::SwitchLanguage(char lang) {
    session_.language = lang;
    session_.program.Language = std::string(1, lang);
    for (QWidget* window : Windows()) ApplyTexts(window, SwitchTextSet(lang));
    // These hold their texts themselves rather than in the shared table.
    passwordForm_->SetLanguage(lang);
    frameForm_->SetLanguage(lang);
    main_->Connections().SetLanguage(lang);
    // Runs last, when the windows already carry their new texts.
    skinFace_->RefreshHints();
}

// Only the main window is really hidden; the configuration window is moved aside and keeps its y.
// The main window stays disabled until FinishStart or SetWindowsEnabled(true).
void ProgramWindows::HideWindows() {
    configuration_->move(kOffScreen, configuration_->y());
    main_->hide();
    main_->setEnabled(false);
}

// For a language other than German only the list item changes; session_.language keeps its value.
void ProgramWindows::SelectLanguage(char lang) {
    configuration_->SelectLanguageItem(lang);
    // English keeps the windows' own texts; only German is applied.
    if (IsGerman(lang)) SwitchLanguage(lang);
}

// The window shows the bare name while applicationTitle_ gets the long form: "a.cfg" gives the
// title "a.cfg" and the application title "a.cfg - " followed by kProgramName.
void ProgramWindows::ShowConfigurationName(const std::string& fileName) {
    main_->setWindowTitle(QString::fromStdString(fileName));
    applicationTitle_ = fileName + " - " + std::string(kProgramName);
}

int ProgramWindows::MainWindowTop() const {
    return main_->y();
}

void ProgramWindows::ApplyLook(const TConfiguration& config) {
    // The skin already worn stays as it is.
    const QString skin = IsNoSkin(config.Skin) ? QString() : QString::fromStdString(config.Skin);
    // A "no skin" setting has become an empty name, so going from a skin to none also passes
    // through loadSkin.
    if (skin != skinLoader_->Worn()) skinLoader_->loadSkin(skin);
    ApplyWindowOnTop(config);
}

void ProgramWindows::ApplyWindowOnTop(const TConfiguration& config) {
    configuration_->ShowSettings();
    // Qt hides a visible window when this flag is changed, so one already on screen has to be
    // shown again afterwards.
    main_->setWindowFlag(Qt::WindowStaysOnTopHint, config.StayOnTop);
    dialog_->SetWindowOnTop(config.StayOnTop);
}

void ProgramWindows::PlaceMainWindow(const TConfiguration& config) {
    if (!config.SavePos) return main_->move(0, main_->y());
    // The saved size counts only when both numbers are positive: 800 × 0 leaves the present size
    // alone. Resizing comes before the clamp because the clamp uses the resulting frame size.
    if (config.width > 0 && config.height > 0) main_->resize(config.width, config.height);
    const ScreenRect placed = ClampMainWindow(
        {config.left, config.top, main_->frameGeometry().width(), main_->frameGeometry().height()},
        AvailableScreen());
    main_->move(placed.left, placed.top);
}

void ProgramWindows::DockConfigurationWindow() {
    // Remembered for ShowMainWindow, which docks again; this first docking may still lack the main
    // window's title bar in its sums.
    configurationDocked_ = true;
    configuration_->show();
    DockUnderMainFrame();
}

// Both windows are moved, since DockUnder returns a place for the main window too.
void ProgramWindows::DockUnderMainFrame() {
    const Docking docked = DockUnder(FrameOf(*main_), FrameOf(*configuration_), AvailableScreen());
    main_->move(docked.main.left, docked.main.top);
    configuration_->move(docked.config.left, docked.config.top);
}

void ProgramWindows::ShowConfiguration() {
    const ScreenRect screen = AvailableScreen();
    // Half of the spare room goes on each side: on a screen 1920 wide starting at 0, a frame 600
    // wide is placed at x = 660. The screen's own left and top are added so that panels are
    // respected.
    configuration_->move(screen.left + (screen.width - configuration_->frameGeometry().width()) / 2,
                         screen.top + (screen.height - configuration_->frameGeometry().height()) / 2);
    // Set before show(), because changing the flag hides a visible window.
    configuration_->setWindowFlag(Qt::WindowStaysOnTopHint, session_.config.StayOnTop);
    configuration_->show();
    configuration_->raise();
}

void ProgramWindows::ShowDirectoryPage() {
    ShowConfiguration();
    configuration_->ShowSavePage();
}

// Returns an empty string when the user cancels. The field then gets its earlier text back, so a
// home folder offered as a starting point is not left looking like a choice.
std::string ProgramWindows::ChooseDirectory() {
    // The chooser opens at the directory in the field; with none yet, at the home folder.
    const std::string before = configuration_->DirectoryField();
    if (before.empty()) configuration_->SetDirectoryField(QDir::homePath().toStdString());
    if (!configuration_->ChooseDirectory()) {
        configuration_->SetDirectoryField(before);
        return {};
    }
    // The chosen folder answers the open question.
    if (dialog_->isVisible()) dialog_->done(mrCancel);
    return configuration_->DirectoryField();
}

void ProgramWindows::SetDirectoryField(const std::string& dir) {
    configuration_->SetDirectoryField(dir);
}

// Only these two windows are switched; other open windows keep their state.
void ProgramWindows::SetWindowsEnabled(bool enabled) {
    main_->setEnabled(enabled);
    configuration_->setEnabled(enabled);
}

bool ProgramWindows::ConfigurationWindowEnabled() const {
    return configuration_->isEnabled();
}

// Zero or less handles what is pending and returns. A positive time runs a nested event loop for
// about that long, so handlers can run, and change state, before the caller continues.
void ProgramWindows::ProcessEvents(int milliseconds) {
    if (milliseconds <= 0) return QCoreApplication::processEvents();
    QEventLoop wait;
    QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
    wait.exec();
}

void ProgramWindows::ShowMainWindow() {
    main_->show();
    // The wait below processes events, so handlers can run before this method returns.
    if (!configurationDocked_) return;
    // Docked before the main window had its frame: placed again under the frame it has now.
    WaitForFrame(*main_);
    DockUnderMainFrame();
}

void ProgramWindows::CloseMainWindow() {
    main_->close();
}

// Ends the disabled state set by HideWindows. The configuration system command is connected only
// now, so it cannot open that window while the start-up is still running.
void ProgramWindows::FinishStart() {
    main_->setEnabled(true);
    main_->SetSystemCommandHandler(kCmdConfiguration, [this] { ShowConfiguration(); });
}

}  // namespace tramel
