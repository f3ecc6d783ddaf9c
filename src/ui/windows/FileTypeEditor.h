#pragma once
// The small editor of one row of the file-type table: its display name and its patterns. What happens
// to the row is the configuration window's work; the editor reports the two buttons.
#include <QDialog>
#include <QString>

class QLineEdit;

namespace tramel {

class TAddTypeForm : public QDialog {
    Q_OBJECT
public:
    explicit TAddTypeForm(QWidget* parent = nullptr);

    // Fills the two fields and puts the focus on the name.
    void Edit(const QString& name, const QString& patterns);
    QString Name() const;
    QString Patterns() const;
    void FocusName();
    void FocusPatterns();

    // Escape and closing the window count as "cancel".
    void reject() override;

signals:
    void okClicked();
    void cancelClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* nameEdit_;
    QLineEdit* typeEdit_;
};

}  // namespace tramel
