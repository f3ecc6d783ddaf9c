#pragma once
// What the end of a run does beyond the engine: the signal, the main window's clean-up, the report and
// closing the program. The windows and report modules implement it; the engine decides when. Every
// action does nothing unless overridden, and the "autoclose" box reads as unchecked.
namespace tramel {

class RunEndActions {
public:
    virtual ~RunEndActions() = default;
    virtual void Beep() {}
    virtual void CleanUp() {}
    virtual void ShowReport() {}
    // The main window's "autoclose" box (imports clear it, so it is asked at the end of each run).
    virtual bool AutoCloseChecked() const { return false; }
    virtual void CloseMainWindow() {}
};

}  // namespace tramel
