#pragma once
// What the end of a run does beyond the engine: the signal, the main window's clean-up, the report and
// closing the program. The windows and report modules implement it; the engine decides when.
namespace tramel {

class RunEndActions {
public:
    virtual ~RunEndActions() = default;
    virtual void Beep() = 0;
    virtual void CleanUp() = 0;
    virtual void ShowReport() = 0;
    // The main window's "autoclose" box (imports clear it, so it is asked at the end of each run).
    virtual bool AutoCloseChecked() const = 0;
    virtual void CloseMainWindow() = 0;
};

}  // namespace tramel
