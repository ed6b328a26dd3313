/*
 * Keeps one static list of guarded pointers, where a handle is the entry's index plus one, so 0
 * can mean none. Entries stay in place when their object dies, which keeps later handles valid
 * until the reset.
 */
#include "ui/window/window_handles.h"

#include <QPointer>
#include <QWidget>
#include <vector>

namespace kalbro::ui::window {

namespace {
std::vector<QPointer<QObject>>& Table() {
    static std::vector<QPointer<QObject>> table;
    return table;
}
}  // namespace

std::uintptr_t WiHandleAdd(QObject* object) {
    if (object == nullptr) return 0;
    if (std::uintptr_t known = WiHandleOf(object); known != 0) return known;
    Table().emplace_back(object);
    return Table().size();
}

QObject* WiHandleObject(std::uintptr_t handle) {
    if (handle == 0 || handle > Table().size()) return nullptr;
    // QPointer turns null once its object is destroyed, so an old handle gives null.
    return Table()[handle - 1].data();
}

QWidget* WiHandleWidget(std::uintptr_t handle) { return qobject_cast<QWidget*>(WiHandleObject(handle)); }

std::uintptr_t WiHandleOf(const QObject* object) {
    // Without this check, null would match the first entry whose object is gone.
    if (object == nullptr) return 0;
    for (std::size_t i = 0; i < Table().size(); ++i)
        if (Table()[i].data() == object) return i + 1;
    return 0;
}

void WiHandleReset() { Table().clear(); }

}  // namespace kalbro::ui::window
