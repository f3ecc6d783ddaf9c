#pragma once
// The editor of one permanent link: title, address and referer, level and filters, content range,
// save directory and login, grouped as the user reads them. It is not modal: the list window stays
// disabled while it is open and learns from its signals how the edit ended.
#include <QWidget>
#include <cstddef>

#include "pages/permanent/PermanentLinksEditing.h"
#include "pages/windows/PermanentWindowContext.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tramel {

class TNewLinkForm : public QWidget {
    Q_OBJECT
public:
    explicit TNewLinkForm(QWidget* parent = nullptr);
    ~TNewLinkForm() override;

    // The context must outlive the window.
    void SetUp(const PermanentWindowContext* context);
    // Shows the editor for line `tag`; `newEntry` for a line that was never saved.
    void Open(const LinkEditorFields& fields, size_t tag, bool newEntry);
    // A link dropped on the list window for a new line.
    void TakeDroppedLink(const std::string& url, const std::string& title);
    LinkEditorFields Fields() const;
    size_t Tag() const { return tag_; }
    bool NewEntry() const { return newEntry_; }

    void SaveButtonClick();
    void CancelButtonClick();

signals:
    // Line `tag` was saved; the texts are those of its row.
    void saved(size_t tag, const QString& url, const QString& directory, const QString& title);
    // The editor was left without saving; a new line must go again.
    void cancelled(size_t tag, bool newEntry);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFields(const LinkEditorFields& fields);
    void URLEditChange();
    void SaveEditChange();
    void LevelSpinEditChange();
    void OpenInBrowser(const QLineEdit* field);
    void Focus(EditorField field);
    void Leave();

    const PermanentWindowContext* context_ = nullptr;
    size_t tag_ = 0;
    bool newEntry_ = false;
    QLineEdit *title_, *url_, *referer_, *mustContain_, *from_, *range_, *save_, *user_, *password_;
    QCheckBox *post_, *modified_, *thumbs_, *fromEnd_, *overwrite_, *dateDir_;
    QSpinBox* level_;
    QLabel* mustContainLabel_;
};

}  // namespace tramel
