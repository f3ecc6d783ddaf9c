#include "pages/windows/PermanentLinkEditor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/windows/LanguageTexts.h"
#include "ui/windows/NamedControls.h"

namespace tramel {

namespace {

QGroupBox* Group(QWidget* parent, const char* name, QLayout* into) {
    auto* group = Named(new QGroupBox(parent), name);
    into->addWidget(group);
    return group;
}

QLineEdit* Edit(QWidget* parent, const char* name) {
    return Named(new QLineEdit(parent), name);
}

}  // namespace

TNewLinkForm::TNewLinkForm(QWidget* parent) : QWidget(parent) {
    setObjectName("NewLinkForm");
    // No title-bar buttons: the window is left through its own buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);

    QGroupBox* title = Group(this, "TitleGroup", layout);
    (new QHBoxLayout(title))->addWidget(Edit(title, "TitleEdit"));

    QGroupBox* download = Group(this, "DownloadGroup", layout);
    auto* grid = new QGridLayout(download);
    grid->addWidget(Named(new QLabel("URL:", download), "URLLabel"), 0, 0);
    grid->addWidget(Edit(download, "URLEdit"), 0, 1, 1, 2);
    grid->addWidget(Named(new QPushButton(download), "checkURL"), 0, 3);
    auto* post = Named(new QCheckBox(download), "PostCheckBox");
    post->setEnabled(false);  // only for an address with a query
    grid->addWidget(post, 1, 1, 1, 3);
    grid->addWidget(Named(new QLabel(download), "RefererLabel"), 2, 0);
    grid->addWidget(Edit(download, "RefererEdit"), 2, 1, 1, 2);
    grid->addWidget(Named(new QPushButton(download), "checkRefURL"), 2, 3);
    grid->addWidget(Named(new QCheckBox(download), "ModifiedCheckBox"), 3, 1, 1, 3);
    grid->addWidget(Named(new QLabel(download), "LevelLabel"), 4, 0, 1, 2);
    auto* level = Named(new QSpinBox(download), "LevelSpinEdit");
    level->setRange(0, 3);
    grid->addWidget(level, 4, 2);
    // The filter matters only when links are followed, so it starts disabled at level 0.
    auto* mustContainLabel = Named(new QLabel(download), "mustcontainLabel");
    auto* mustContain = Edit(download, "mustcontainEdit");
    mustContainLabel->setEnabled(false);
    mustContain->setEnabled(false);
    grid->addWidget(mustContainLabel, 5, 0, 1, 2);
    grid->addWidget(mustContain, 5, 2, 1, 2);
    grid->addWidget(Named(new QCheckBox(download), "ThumbsCheckBox"), 6, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    QGroupBox* range = Group(this, "RangeGroup", layout);
    auto* rangeRow = new QHBoxLayout(range);
    rangeRow->addWidget(Named(new QLabel(range), "fromLabel"));
    rangeRow->addWidget(Edit(range, "fromEdit"));
    rangeRow->addWidget(Named(new QLabel(range), "RangeLabel"));
    rangeRow->addWidget(Edit(range, "RangeEdit"));
    rangeRow->addWidget(Named(new QCheckBox(range), "FromEndCheckBox"));

    QGroupBox* save = Group(this, "SaveGroup", layout);
    auto* saveGrid = new QGridLayout(save);
    saveGrid->addWidget(Named(new QLabel(save), "SaveLabel"), 0, 0);
    saveGrid->addWidget(Edit(save, "SaveEdit"), 0, 1, 1, 2);
    saveGrid->addWidget(Named(new QCheckBox(save), "OverwriteCheckBox"), 1, 1);
    auto* dateDir = Named(new QCheckBox(save), "datedirCheckBox");
    dateDir->setChecked(true);
    saveGrid->addWidget(dateDir, 1, 2);

    QGroupBox* login = Group(this, "AuthorizationGroup", layout);
    auto* loginRow = new QHBoxLayout(login);
    loginRow->addWidget(Named(new QLabel(login), "UsernameLabel"));
    loginRow->addWidget(Edit(login, "UsernameEdit"));
    loginRow->addWidget(Named(new QLabel(login), "PasswordLabel"));
    QLineEdit* password = Edit(login, "PasswordEdit");
    password->setEchoMode(QLineEdit::Password);
    loginRow->addWidget(password);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(Named(new QPushButton(this), "SaveButton"));
    buttons->addWidget(Named(new QPushButton(this), "CancelButton"));
    layout->addLayout(buttons);

    ApplyTexts(this, TextSet::BuiltIn);
}

}  // namespace tramel
