#pragma once
// The search dialog of the export window: moves every entry whose name holds a text into or out of the
// selection.
#include <QDialog>
#include <string>

#include "files/ExportTools.h"

namespace tramel {

class Prompter;

class Texportsearchform : public QDialog {
    Q_OBJECT
public:
    explicit Texportsearchform(QWidget* parent = nullptr);

    void Bind(ExportSelection& selection, Prompter& prompter, const char& lang);
    // Searches `side` of the selection; `selectedRoot` is the root selected in that tree (empty when none
    // or a child is selected), which "only selected" searches. Placed over `over` the first time.
    void Ask(SearchSide side, const std::string& selectedRoot, ExportAction action, bool internal,
             const QWidget& over);

private:
    void OKButtonClick();

    ExportSelection* selection_ = nullptr;
    Prompter* prompter_ = nullptr;
    const char* lang_ = nullptr;
    SearchRequest request_;
    bool stop_ = false;
    bool placed_ = false;
};

}  // namespace tramel
