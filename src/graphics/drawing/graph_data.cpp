// The graph data vector store and the curve table: storing, reading and releasing the vectors
// graphs are drawn from, and the curves over them.
#include <algorithm>

#include "graphics/drawing/graph_record.h"
#include "support/message_buffer.h"
#include "support/message_issue.h"

namespace kalbro::graphics::drawing {

namespace {

// Index of the table entry with that id, of the given kind (0: any kind); -1 when none.
int FindVector(const DataVectorStore& store, std::int32_t id, std::int32_t kind) {
    for (std::size_t i = 0; i < store.table.size(); ++i) {
        const DataVector& entry = store.table[i];
        if (entry.id == id && (kind == 0 || entry.kind == kind)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void DWKDAT(std::int32_t id) {
    DataVectorStore& store = Graphs().store;
    if (id < 0) {
        store.usedValues = 0;
        store.texts.clear();
        store.table.clear();
        store.nextId = 1;
        return;
    }
    const int index = FindVector(store, id, 0);
    if (index < 0) return;
    const DataVector removed = store.table[static_cast<std::size_t>(index)];
    if (removed.kind == kRealVector) {
        const auto begin = store.values.begin() + (removed.first - 1);
        std::copy(begin + removed.count, store.values.begin() + store.usedValues, begin);
        store.usedValues -= removed.count;
    } else {
        const auto length = static_cast<std::size_t>(removed.count) * static_cast<std::size_t>(removed.textLength);
        store.texts.erase(static_cast<std::size_t>(removed.first - 1), length);
    }
    const std::int32_t shift = removed.kind == kRealVector ? removed.count : removed.count * removed.textLength;
    for (DataVector& entry : store.table) {
        if (entry.kind == removed.kind && entry.first > removed.first) entry.first -= shift;
    }
    store.table.erase(store.table.begin() + index);
}

void DWKCUR(std::int32_t id) {
    CurveTable& table = Graphs().curveTable;
    if (id < 0) {
        table.nextCurveId = 1;
        table.currentCurve = 0;
        return;
    }
    support::MSGPUT("DWKCUR currently only supports an ID input value");
    support::MSGADD(1, "less than 0");
    support::MSGUSE(2);
}

}  // namespace kalbro::graphics::drawing
