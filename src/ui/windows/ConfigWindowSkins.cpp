// The skin controls of the configuration window's "misc." page: the skin list, "add Skin [local]",
// "choose new Skin [online]", skins dropped on the list or the add button, and the list-colour box.
#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <filesystem>

#include "ui/windows/ConfigWindow.h"
#include "ui/windows/SkinDropTarget.h"
#include "ui/windows/SkinListBox.h"

namespace tramel {

namespace {

// The open dialog's filter: skin bitmaps and compressed skin bitmaps.
constexpr const char* kSkinFilter = "Tramel-Skins (*.bmp *.bm_)";
constexpr const char* kSkinControls[] = {"SkinComboBox", "addSkinButton"};

std::filesystem::path SkinsFolderOf(const ConfigWindowContext& context) {
    return std::filesystem::path(context.programDir) / "skins";
}

// Loading a skin reads and cuts its whole bitmap: the hourglass shows meanwhile, and is gone before any
// message about it appears.
std::function<bool(const std::string&)> WithHourglass(std::function<bool(const std::string&)> load) {
    return [load = std::move(load)](const std::string& name) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        return load(name);
    };
}

}  // namespace

void TForm1::ConnectSkins() {
    auto* list = Find<SkinListBox>("SkinComboBox");
    list->OnDropDown([this] { RefillSkinList(); });
    connect(list, &QComboBox::textActivated, this, [this](const QString& text) { SkinComboBoxChange(text); });
    connect(list->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { SkinComboBoxChange(text); });
    connect(Find<QPushButton>("addSkinButton"), &QPushButton::clicked, this,
            [this] { addSkinButtonClick(); });
    connect(Find<QPushButton>("OnlineSkinsButton"), &QPushButton::clicked, this, [this] {
        if (skins_) skins_->OnlineSkinsButtonClick();
    });
    connect(Find<QCheckBox>("ListColorCheckBox"), &QCheckBox::toggled, this, [this] {
        if (!showing_ && skins_)
            skins_->ListColorCheckBoxClick(Find<QComboBox>("SkinComboBox")->currentText().toStdString());
    });
    // The standard window's entry takes the new language once the switch has gone round.
    connect(
        this, &TForm1::languageChosen, this,
        [this] {
            if (context_) RefillSkinList();
        },
        Qt::QueuedConnection);
    for (const char* name : kSkinControls)
        new SkinDropTarget(*Find<QWidget>(name), [this](const std::string& url) { SkinDropped(url); });
    for (const char* name : {"SkinComboBox", "addSkinButton", "OnlineSkinsButton"})
        Find<QWidget>(name)->setEnabled(false);
}

void TForm1::SetSkinServices(SkinServices services) {
    Q_ASSERT(context_);
    services.loadSkin = [this, load = WithHourglass(std::move(services.loadSkin))](const std::string& name) {
        const bool loaded = load(name);
        // The standard window stands in for a skin that cannot be worn: the list and the configuration
        // say so, before any message about it.
        if (!loaded) {
            context_->config.Skin.clear();
            ShowSkinChoice();
        }
        return loaded;
    };
    skins_ = std::make_unique<SkinInstaller>(SkinInstallContext{SkinsFolderOf(*context_), context_->prompter,
                                                                context_->language, std::move(services)});
    for (const char* name : {"SkinComboBox", "addSkinButton", "OnlineSkinsButton"})
        Find<QWidget>(name)->setEnabled(true);
    ShowSkinChoice();
}

void TForm1::ShowSkinChoice() {
    if (!context_) return;
    auto* list = Find<QComboBox>("SkinComboBox");
    const std::vector<std::string> entries = RefillSkinList();
    const std::string& skin = context_->config.Skin;
    const std::optional<std::size_t> index = IsNoSkin(skin) ? 0 : SkinListIndex(entries, skin);
    if (index) {
        list->setCurrentIndex(static_cast<int>(*index));
    } else {
        // A skin the folder no longer holds is still the configuration's until another is chosen.
        list->setEditText(QString::fromStdString(skin));
    }
}

std::vector<std::string> TForm1::RefillSkinList() {
    auto* list = Find<QComboBox>("SkinComboBox");
    std::vector<std::string> entries = SkinsEinlesen(SkinsFolderOf(*context_), context_->language);
    QStringList items;
    for (const std::string& entry : entries) items << QString::fromStdString(entry);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
    if (items == shown) return entries;
    const QSignalBlocker quiet(list);
    const QString typed = list->currentText();
    const int cursor = list->lineEdit()->cursorPosition();
    const int chosen = list->currentIndex();
    list->clear();
    list->addItems(items);
    list->setCurrentIndex(std::min(chosen, static_cast<int>(items.size()) - 1));
    list->setEditText(typed);
    list->lineEdit()->setCursorPosition(cursor);
    return entries;
}

void TForm1::SkinComboBoxChange(const QString& text) {
    if (!skins_) return;
    auto* list = Find<QComboBox>("SkinComboBox");
    const std::vector<std::string> entries = RefillSkinList();
    const std::optional<std::size_t> index = SkinListIndex(entries, text.toStdString());
    if (!index) return;  // typing goes on until the text names a skin
    const int cursor = list->lineEdit()->cursorPosition();
    {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(static_cast<int>(*index));
        list->lineEdit()->setCursorPosition(cursor);
    }
    if (skins_->ChooseSkin(entries, *index))
        context_->config.Skin = *index == 0 ? std::string() : entries[*index];
    // The list area is sized anew for the new face when the next download starts.
    context_->config.width = -1;
    context_->config.height = -1;
}

void TForm1::addSkinButtonClick() {
    if (!skins_) return;
    const QString file = QFileDialog::getOpenFileName(this, Find<QPushButton>("addSkinButton")->text(),
                                                      QString(), kSkinFilter);
    if (file.isEmpty()) return;
    if (const std::optional<std::string> name = skins_->addskin(file.toStdString())) ShowAddedSkin(*name);
}

// The drop's own event is over when this runs; the two controls take no further skin until it is done.
void TForm1::SkinDropped(const std::string& url) {
    if (!skins_) return;
    for (const char* name : kSkinControls) Find<QWidget>(name)->setEnabled(false);
    QTimer::singleShot(0, this, [this, url] {
        const std::optional<std::string> name = skins_->skinimport(url);
        for (const char* control : kSkinControls) Find<QWidget>(control)->setEnabled(true);
        if (name) ShowAddedSkin(*name);
    });
}

void TForm1::ShowAddedSkin(const std::string& name) {
    auto* list = Find<QComboBox>("SkinComboBox");
    const std::vector<std::string> entries = RefillSkinList();
    const QSignalBlocker quiet(list);
    if (const std::optional<std::size_t> index = SkinListIndex(entries, name); index && *index > 0)
        list->setCurrentIndex(static_cast<int>(*index));
    else
        list->setEditText(QString::fromStdString(name));
    context_->config.Skin = name;
}

}  // namespace tramel
