#include "ui/windows/ConfigWindow.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/Paths.h"
#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

QWidget* Page(QTabWidget* pages, const char* name, const char* title) {
    auto* page = Named(new QWidget(pages), name);
    pages->addTab(page, title);
    return page;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName("Form1");
    resize(300, 251);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    outerPages_ = Named(new QTabWidget(this), "PageControl1");
    layout->addWidget(outerPages_);
    Page(outerPages_, "TabSheet1", "Import");
    QWidget* configPage = Page(outerPages_, "TabSheet2", "config");
    // In normal operation only the settings are shown, without the outer tabs.
    outerPages_->tabBar()->hide();
    outerPages_->setCurrentWidget(configPage);

    auto* configLayout = new QVBoxLayout(configPage);
    configLayout->setContentsMargins(0, 0, 0, 0);
    auto* configPanel = Named(new QWidget(configPage), "ConfigPanel");
    configLayout->addWidget(configPanel);
    auto* panelLayout = new QVBoxLayout(configPanel);
    settingsPages_ = Named(new QTabWidget(configPanel), "PageControl2");
    panelLayout->addWidget(settingsPages_);

    savePage_ = Page(settingsPages_, "TabSheet6", "save");
    auto* saveLayout = new QGridLayout(savePage_);
    saveLayout->addWidget(Named(new QLabel("Directory :", savePage_), "Label5"), 0, 0, 1, 2);
    directoryEdit_ = Named(new QLineEdit(savePage_), "verzeichnisedit");
    saveLayout->addWidget(directoryEdit_, 1, 0);
    auto* chooseButton = Named(new QPushButton(">", savePage_), "BitBtn2");
    chooseButton->setFixedWidth(28);
    saveLayout->addWidget(chooseButton, 1, 1);
    saveLayout->setRowStretch(2, 1);
    connect(chooseButton, &QPushButton::clicked, this, [this] { ChooseDirectory(); });

    QWidget* miscPage = Page(settingsPages_, "TabSheet10", "misc.");
    auto* miscLayout = new QVBoxLayout(miscPage);
    auto* languageBox = Named(new QGroupBox("Language / Sprache", miscPage), "LanguageGroup");
    auto* languageLayout = new QVBoxLayout(languageBox);
    languageGroup_ = new QButtonGroup(this);
    for (const char* item : {"English", "Deutsch"}) {
        auto* radio = new QRadioButton(item, languageBox);
        languageGroup_->addButton(radio, languageGroup_->buttons().size());
        languageLayout->addWidget(radio);
    }
    languageGroup_->button(0)->setChecked(true);
    connect(languageGroup_, &QButtonGroup::idClicked, this,
            [this](int id) { emit languageChosen(id == 1 ? 'g' : 'e'); });
    miscLayout->addWidget(languageBox);
    miscLayout->addStretch();

    ApplyTexts(this, TextSet::BuiltIn);
}

void TForm1::ShowSavePage() {
    settingsPages_->setCurrentWidget(savePage_);
    directoryEdit_->setFocus();
}

std::string TForm1::DirectoryField() const {
    return directoryEdit_->text().toStdString();
}

void TForm1::SetDirectoryField(const std::string& dir) {
    directoryEdit_->setText(QString::fromStdString(dir));
}

bool TForm1::ChooseDirectory() {
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), directoryEdit_->text());
    if (chosen.isEmpty()) return false;
    SetDirectoryField(chosen.toStdString() +
                      (chosen.endsWith(QChar(kPathSep)) ? "" : std::string(1, kPathSep)));
    return true;
}

void TForm1::SelectLanguageItem(char lang) {
    languageGroup_->button(lang == 'g' ? 1 : 0)->setChecked(true);
}

}  // namespace tramel
