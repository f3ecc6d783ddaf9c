/*
 * Edits one permanent link in a window that is hidden and used again rather than destroyed. SetUp
 * supplies the context, Open fills the controls and remembers the entry's tag, and the window is
 * left by a successful save or by cancelling, each of which hides it and emits one signal with
 * that tag. Controls that depend on others follow through change signals, which also fire when the
 * code sets a value. Saving gathers the controls into a LinkEditorFields, lets SaveEditedLink
 * check and store it, and on failure keeps the window open at the field concerned.
 */
#include "pages/windows/PermanentLinkEditor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "pages/windows/PermanentLinkDrops.h"
#include "platform/Ascii.h"
#include "platform/Paths.h"
#include "ui/windows/DialogText.h"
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

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

void SetText(QLineEdit* edit, const std::string& text) {
    edit->setText(Q(text));
}

}  // namespace

TNewLinkForm::TNewLinkForm(QWidget* parent) : QWidget(parent) {
    setObjectName("NewLinkForm");
    // No title-bar buttons: the window is left through its own buttons.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);

    QGroupBox* title = Group(this, "TitleGroup", layout);
    title_ = Edit(title, "TitleEdit");
    (new QHBoxLayout(title))->addWidget(title_);

    QGroupBox* download = Group(this, "DownloadGroup", layout);
    auto* grid = new QGridLayout(download);
    grid->addWidget(Named(new QLabel("URL:", download), "URLLabel"), 0, 0);
    url_ = Edit(download, "URLEdit");
    grid->addWidget(url_, 0, 1, 1, 2);
    auto* checkUrl = Named(new QPushButton(download), "checkURL");
    grid->addWidget(checkUrl, 0, 3);
    post_ = Named(new QCheckBox(download), "PostCheckBox");
    post_->setEnabled(false);  // only for an address with a query
    grid->addWidget(post_, 1, 1, 1, 3);
    grid->addWidget(Named(new QLabel(download), "RefererLabel"), 2, 0);
    referer_ = Edit(download, "RefererEdit");
    grid->addWidget(referer_, 2, 1, 1, 2);
    auto* checkReferer = Named(new QPushButton(download), "checkRefURL");
    grid->addWidget(checkReferer, 2, 3);
    modified_ = Named(new QCheckBox(download), "ModifiedCheckBox");
    grid->addWidget(modified_, 3, 1, 1, 3);
    grid->addWidget(Named(new QLabel(download), "LevelLabel"), 4, 0, 1, 2);
    level_ = Named(new QSpinBox(download), "LevelSpinEdit");
    // The spin box also clamps values set by code, so a stored level of 5 would show as 3.
    level_->setRange(0, 3);
    grid->addWidget(level_, 4, 2);
    // The filter matters only when links are followed, so it starts disabled at level 0.
    mustContainLabel_ = Named(new QLabel(download), "mustcontainLabel");
    mustContain_ = Edit(download, "mustcontainEdit");
    mustContainLabel_->setEnabled(false);
    mustContain_->setEnabled(false);
    grid->addWidget(mustContainLabel_, 5, 0, 1, 2);
    grid->addWidget(mustContain_, 5, 2, 1, 2);
    thumbs_ = Named(new QCheckBox(download), "ThumbsCheckBox");
    grid->addWidget(thumbs_, 6, 1, 1, 3);
    grid->setColumnStretch(1, 1);

    QGroupBox* range = Group(this, "RangeGroup", layout);
    auto* rangeRow = new QHBoxLayout(range);
    rangeRow->addWidget(Named(new QLabel(range), "fromLabel"));
    from_ = Edit(range, "fromEdit");
    rangeRow->addWidget(from_);
    rangeRow->addWidget(Named(new QLabel(range), "RangeLabel"));
    range_ = Edit(range, "RangeEdit");
    rangeRow->addWidget(range_);
    fromEnd_ = Named(new QCheckBox(range), "FromEndCheckBox");
    rangeRow->addWidget(fromEnd_);

    QGroupBox* save = Group(this, "SaveGroup", layout);
    auto* saveGrid = new QGridLayout(save);
    saveGrid->addWidget(Named(new QLabel(save), "SaveLabel"), 0, 0);
    save_ = Edit(save, "SaveEdit");
    saveGrid->addWidget(save_, 0, 1, 1, 2);
    overwrite_ = Named(new QCheckBox(save), "OverwriteCheckBox");
    saveGrid->addWidget(overwrite_, 1, 1);
    dateDir_ = Named(new QCheckBox(save), "datedirCheckBox");
    dateDir_->setChecked(true);
    saveGrid->addWidget(dateDir_, 1, 2);

    QGroupBox* login = Group(this, "AuthorizationGroup", layout);
    auto* loginRow = new QHBoxLayout(login);
    loginRow->addWidget(Named(new QLabel(login), "UsernameLabel"));
    user_ = Edit(login, "UsernameEdit");
    loginRow->addWidget(user_);
    loginRow->addWidget(Named(new QLabel(login), "PasswordLabel"));
    password_ = Edit(login, "PasswordEdit");
    password_->setEchoMode(QLineEdit::Password);
    loginRow->addWidget(password_);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    auto* saveButton = Named(new QPushButton(this), "SaveButton");
    auto* cancelButton = Named(new QPushButton(this), "CancelButton");
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    ApplyTexts(this, TextSet::BuiltIn);

    connect(saveButton, &QPushButton::clicked, this, &TNewLinkForm::SaveButtonClick);
    connect(cancelButton, &QPushButton::clicked, this, &TNewLinkForm::CancelButtonClick);
    connect(checkUrl, &QPushButton::clicked, this, [this] { OpenInBrowser(url_); });
    connect(checkReferer, &QPushButton::clicked, this, [this] { OpenInBrowser(referer_); });
    // textChanged, unlike textEdited, is also emitted for setText, so filling the form or dropping
    // a link updates the dependent boxes as typing does.
    connect(url_, &QLineEdit::textChanged, this, &TNewLinkForm::URLEditChange);
    connect(save_, &QLineEdit::textChanged, this, &TNewLinkForm::SaveEditChange);
    connect(level_, &QSpinBox::valueChanged, this, &TNewLinkForm::LevelSpinEditChange);
    // The line edit receives its keys before the window does, so Esc has to be caught by a filter.
    title_->installEventFilter(this);
    // The target object belongs to url_ and dies with it. A drop on the address also replaces the
    // title, with an empty one when the drop carries none; a drop on the referer leaves the title
    // alone.
    new LinkDropTarget(url_, [this](const DroppedLink& link) {
        SetText(url_, link.url);
        SetText(title_, link.title);
    });
    new LinkDropTarget(referer_, [this](const DroppedLink& link) { SetText(referer_, link.url); });
}

TNewLinkForm::~TNewLinkForm() = default;

void TNewLinkForm::SetUp(const PermanentWindowContext* context) {
    // The pointer is only borrowed, so the context must outlive its use here. Until it is set,
    // saving does nothing and the browser and help actions are skipped.
    context_ = context;
}

void TNewLinkForm::Open(const LinkEditorFields& fields, size_t tag, bool newEntry) {
    // The fields are filled before the window appears. The tag is not interpreted for display; it
    // goes to SaveEditedLink and back to the owner in the signals.
    SetFields(fields);
    tag_ = tag;
    // Remembered so that a cancel can tell the owner whether the entry had just been created.
    newEntry_ = newEntry;
    show();
    raise();
    activateWindow();
}

void TNewLinkForm::TakeDroppedLink(const std::string& url, const std::string& title) {
    // Has the same effect as dropping the link on the address field, including the overwritten
    // title.
    SetText(url_, url);
    SetText(title_, title);
}

// The texts first, so that their reactions run before the boxes take the line's states.
void TNewLinkForm::SetFields(const LinkEditorFields& fields) {
    // Setting the address runs URLEditChange, which enables or disables post_ before its state is
    // read below. An unchanged text emits no signal, but then the box already matches it.
    SetText(url_, fields.url);
    SetText(title_, fields.title);
    SetText(referer_, fields.referer);
    SetText(save_, fields.save);
    SetText(user_, fields.user);
    SetText(password_, fields.password);
    SetText(from_, fields.from);
    SetText(range_, fields.range);
    SetText(mustContain_, fields.mustContain);
    // A changed level runs LevelSpinEditChange, which enables or disables the filter field.
    level_->setValue(fields.level);
    // A stored POST flag is dropped when the address does not allow it: without a question mark
    // post_ is disabled, so the box stays clear even if fields.post is true.
    post_->setChecked(fields.post && post_->isEnabled());
    modified_->setChecked(fields.modified);
    overwrite_->setChecked(fields.overwrite);
    dateDir_->setChecked(fields.dateDir);
    fromEnd_->setChecked(fields.fromEnd);
    thumbs_->setChecked(fields.thumbs);
}

// Reads the controls as they stand, without trimming or checking. Disabled ones are read too, so a
// filter text is still returned at level 0.
LinkEditorFields TNewLinkForm::Fields() const {
    LinkEditorFields fields;
    fields.url = Text(url_);
    fields.title = Text(title_);
    fields.referer = Text(referer_);
    fields.save = Text(save_);
    fields.user = Text(user_);
    fields.password = Text(password_);
    fields.from = Text(from_);
    fields.range = Text(range_);
    fields.mustContain = Text(mustContain_);
    fields.level = level_->value();
    fields.post = post_->isChecked();
    fields.modified = modified_->isChecked();
    fields.overwrite = overwrite_->isChecked();
    fields.dateDir = dateDir_->isChecked();
    fields.fromEnd = fromEnd_->isChecked();
    fields.thumbs = thumbs_->isChecked();
    return fields;
}

void TNewLinkForm::SaveButtonClick() {
    if (!context_) return;
    // A changeable copy, because its range fields are read back after the call and shown to the
    // user.
    LinkEditorFields fields = Fields();
    const EditorField failed =
        SaveEditedLink(fields, tag_,
                       EditorSave{context_->permanent, context_->prompter, context_->secrets,
                                  context_->language, context_->configFileName});
    // The range as it was understood: "-200" shows as 200 from the end.
    SetText(from_, fields.from);
    // The range is written back before the failure test, so the user sees how it was understood
    // even when another field was refused.
    fromEnd_->setChecked(fields.fromEnd);
    // The window stays open and newEntry_ stays set, so a cancel after a failed save still reports
    // a new entry.
    if (failed != EditorField::None) return Focus(failed);
    newEntry_ = false;
    hide();
    // Address and save path go out without surrounding blanks, while the title is sent exactly as
    // typed. The signal comes last, when the window is already hidden.
    emit saved(tag_, url_->text().trimmed(), save_->text().trimmed(), title_->text());
}

void TNewLinkForm::CancelButtonClick() {
    // Copied because the member is cleared before the signal. A slot that opens the editor again
    // then sets newEntry_ without having it reset afterwards.
    const bool newEntry = newEntry_;
    newEntry_ = false;
    hide();
    emit cancelled(tag_, newEntry);
}

void TNewLinkForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Comes back to the title at each showing, since the window is reused and would otherwise keep
    // the focus where the last edit ended.
    title_->setFocus();
}

// Closing the window in any other way is cancelling.
void TNewLinkForm::closeEvent(QCloseEvent* event) {
    // Ignoring the event stops Qt from closing the window itself; CancelButtonClick hides it and
    // tells the owner.
    event->ignore();
    CancelButtonClick();
}

// Enter moves on to the next field, as Tab does.
void TNewLinkForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Line edits pass Enter on to their parent, so the key arrives here from any of them.
        // Returning without the base call ends its handling.
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TNewLinkForm::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && context_ && context_->showHelp) return context_->showHelp();
    QWidget::mousePressEvent(event);
}

// Esc in the title leaves the editor without saving.
bool TNewLinkForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == title_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        CancelButtonClick();
        // The key is consumed, so neither the edit nor the window handles it again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// POST needs form data: only a web address with a query may use it.
void TNewLinkForm::URLEditChange() {
    // Compared in lower case, so a scheme typed in capitals counts. The scheme is searched for
    // anywhere in the text, which also lets leading blanks pass.
    const std::string url = LowerAscii(Text(url_));
    const bool query = url.find('?') != std::string::npos && (url.find("http://") != std::string::npos ||
                                                              url.find("https://") != std::string::npos);
    post_->setEnabled(query);
    // Disabling alone would keep the tick, and Fields would still report POST.
    if (!query) post_->setChecked(false);
}

// A date directory can only be made below a directory pattern.
void TNewLinkForm::SaveEditChange() {
    const QString path = save_->text();
    const bool directory = !path.isEmpty() && path.endsWith(QChar(kPathSep));
    dateDir_->setEnabled(directory);
    // The tick is not restored later: removing the final separator and typing it again enables the
    // box but leaves it clear.
    if (!directory) dateDir_->setChecked(false);
}

void TNewLinkForm::LevelSpinEditChange() {
    // Level 0 only disables the filter; its text is kept and returns to use when the level is
    // raised.
    const bool following = level_->value() >= 1;
    mustContainLabel_->setEnabled(following);
    mustContain_->setEnabled(following);
}

void TNewLinkForm::OpenInBrowser(const QLineEdit* field) {
    // The callback is optional, so it is tested along with the context; an empty field opens
    // nothing.
    if (!context_ || !context_->openAddress || field->text().isEmpty()) return;
    context_->openAddress(Text(field));
}

// Maps the field named by a failed save to its edit. Each further EditorField value needs a case
// of its own, because the edit is used after the switch without a null test.
void TNewLinkForm::Focus(EditorField field) {
    QLineEdit* edit = nullptr;
    switch (field) {
        case EditorField::URL:
            edit = url_;
            break;
        case EditorField::Title:
            edit = title_;
            break;
        case EditorField::Save:
            edit = save_;
            break;
        case EditorField::From:
            edit = from_;
            break;
        case EditorField::Range:
            edit = range_;
            break;
        case EditorField::None:
            return;
    }
    edit->setFocus();
}

}  // namespace tramel
