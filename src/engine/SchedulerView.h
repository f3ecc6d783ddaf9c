#pragma once
// Whoever shows the engine's work: the main window with load panels and list items, the terminal
// progress line of the headless mode, a recording double in tests. The engine itself shows nothing.
// Every call does nothing unless overridden, so a view states only what it shows.
#include <cstdint>
#include <string>

#include "engine/CompletionPolicy.h"
#include "engine/DisplayFormat.h"

namespace tramel {

class SchedulerView {
public:
    virtual ~SchedulerView() = default;
    // A transfer occupies `slot` (1..50): `label` is the panel's address text, `caption` the list item's.
    // The view shows "connecting.." in its language until progress arrives.
    virtual void SlotStarted(int /*slot*/, const std::string& /*label*/, const std::string& /*caption*/) {}
    // A status text of the slot in place of the progress (such as a retry count-down).
    virtual void SlotStatus(int /*slot*/, const std::string& /*text*/) {}
    virtual void ProgressChanged(int /*slot*/, const ProgressTexts& /*texts*/) {}
    // The bytes the slot's transfer has received so far, for views that count them.
    virtual void BytesReceived(int /*slot*/, std::int64_t /*received*/) {}
    virtual void StatePictureChanged(int /*slot*/, StatePicture /*picture*/) {}
    virtual void SlotFreed(int /*slot*/) {}
    // `status` is "finished/total (todo)", `title` the whole window caption.
    virtual void TitleChanged(const std::string& /*status*/, const std::string& /*title*/) {}
    // The first transfer after an idle period started (busy animation), and the last one ended.
    virtual void RunStarted() {}
    virtual void RunEnded() {}
};

}  // namespace tramel
