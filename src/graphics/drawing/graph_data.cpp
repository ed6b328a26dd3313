// The graph data vector store and the curve table: storing, reading and releasing the vectors
// graphs are drawn from, and the curves over them.
#include <algorithm>
#include <cstddef>

#include "graphics/drawing/graph_record.h"
#include "graphics/drawing/graphs.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"
#include "support/text_handling.h"

namespace kalbro::graphics::drawing {

namespace {

// Index of the table entry with that id, of the given kind (0: any kind); -1 when none.
int FindVector(const DataVectorStore& store, std::int32_t id, std::int32_t kind) {
    // A linear search is enough to find one entry, because real and text vectors draw their ids
    // from the same counter and a replaced vector keeps its id.
    for (std::size_t i = 0; i < store.table.size(); ++i) {
        const DataVector& entry = store.table[i];
        if (entry.id == id && (kind == 0 || entry.kind == kind)) return static_cast<int>(i);
    }
    return -1;
}

// Characters the text pool holds at most: as many texts of the longest kind as the value pool
// holds values.
constexpr std::size_t kTextPoolLimit = static_cast<std::size_t>(kDataValueLimit) * kGraphTextLength;

// Options are told apart by their first letter alone, in either case: " put" and "P" both give
// 'P'. A blank option gives a space, which matches no option and so ends in the unimplemented
// message.
char OptionLetter(std::string_view option) {
    const std::string_view word = support::TrimBlank(option);
    if (word.empty()) return ' ';
    const char c = word.front();
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void UnimplementedOption(std::string_view routine, std::string_view option, int level) {
    support::MSGPUT(std::string(routine) + " called with unimplemented option:");
    support::MSGADD(1, support::TrimBlank(option));
    support::MSGUSE(level);
}

// Curve ids count from 1 and index the array at id - 1. An id below 1 or not yet handed out means
// no current curve, which is the state DWKCUR leaves behind.
Curve* CurrentCurve() {
    CurveTable& table = Graphs().curveTable;
    if (table.currentCurve < 1 || table.currentCurve >= table.nextCurveId) return nullptr;
    return &table.curves[static_cast<std::size_t>(table.currentCurve - 1)];
}

// The id field of a curve that a vector name names; nullptr for a name that names none.
std::int32_t* NamedId(Curve& curve, std::string_view name) {
    // X, Y and Z must be the whole word, while the other two names go by their first letter, so
    // "Label" from DWSCRV reaches labelId.
    const std::string_view word = support::TrimBlank(name);
    if (word == "X" || word == "x") return &curve.xId;
    if (word == "Y" || word == "y") return &curve.yId;
    if (word == "Z" || word == "z") return &curve.zId;
    if (word.empty()) return nullptr;
    if (word.front() == 'A' || word.front() == 'a') return &curve.aId;
    if (word.front() == 'L' || word.front() == 'l') return &curve.labelId;
    return nullptr;
}

}  // namespace

void DWSDAT(std::int32_t& id, std::int32_t n, std::span<const float> values, std::int32_t& status) {
    DataVectorStore& store = Graphs().store;
    // A count that the values cannot back is refused as a full store: nothing is read past them.
    if (n < 0 || static_cast<std::size_t>(n) > values.size()) {
        status = 1;
        return;
    }
    // An id below 1 asks for a new vector, appended behind the used values; the id is written back
    // to the caller. The vector's first position counts from 1, hence the - 1 wherever it becomes
    // an iterator offset.
    if (id < 1) {
        if (store.usedValues + n > kDataValueLimit || static_cast<int>(store.table.size()) >= kDataVectorLimit) {
            status = 1;
            return;
        }
        store.table.push_back(DataVector{store.nextId, n, 0, kRealVector, store.usedValues + 1});
        id = store.nextId++;
    } else {
        // Only a real vector can be replaced here: the id of a text vector is answered with status
        // 2, like an unknown one.
        const int index = FindVector(store, id, kRealVector);
        if (index < 0) {
            status = 2;
            return;
        }
        const DataVector entry = store.table[static_cast<std::size_t>(index)];
        // The old values count as free, since they are given up: with 10 values used, replacing 3
        // by 5 needs room for 12.
        if (store.usedValues + n - entry.count > kDataValueLimit) {
            status = 1;
            return;
        }
        // A changed length cannot be stored in place without running into the next vector. The old
        // one is released, which closes its gap, and the new one goes to the end under the same
        // id, so curves that name it stay valid. The start must be taken after DWKDAT has lowered
        // usedValues.
        if (n != entry.count) {
            const std::int32_t kept = id;
            DWKDAT(kept);
            store.table.push_back(DataVector{kept, n, 0, kRealVector, store.usedValues + 1});
        }
    }
    // Looked up afresh because the branches above may have added, moved or removed table entries.
    const DataVector& entry = *std::find_if(store.table.begin(), store.table.end(),
                                            [&](const DataVector& e) { return e.id == id && e.kind == kRealVector; });
    std::copy_n(values.begin(), n, store.values.begin() + (entry.first - 1));
    // The maximum keeps the count when a vector in the middle is rewritten: with 10 used,
    // rewriting positions 3 to 5 gives max(10, 5) = 10. A new vector of 5 starting at 11 raises it
    // to 15.
    store.usedValues = std::max(store.usedValues, entry.first - 1 + n);
    status = 0;
}

void DWSTXT(std::int32_t& id, std::int32_t n, std::span<const std::string> texts, std::int32_t length,
            std::int32_t& status) {
    DataVectorStore& store = Graphs().store;
    if (n < 0 || length < 1 || static_cast<std::size_t>(n) > texts.size()) {
        status = 1;
        return;
    }
    // Texts lie end to end in one string, each in a field of the same length, so n texts take n *
    // length characters and text i is found by multiplication.
    const std::size_t size = static_cast<std::size_t>(n) * static_cast<std::size_t>(length);
    if (id < 1) {
        if (store.texts.size() + size > kTextPoolLimit || static_cast<int>(store.table.size()) >= kDataVectorLimit) {
            status = 1;
            return;
        }
        // The id is drawn only after the room has been checked, so a refused call uses up no
        // number.
        id = store.nextId++;
    } else {
        const int index = FindVector(store, id, kTextVector);
        if (index < 0) {
            status = 2;
            return;
        }
        const DataVector entry = store.table[static_cast<std::size_t>(index)];
        const std::size_t old = static_cast<std::size_t>(entry.count) * static_cast<std::size_t>(entry.textLength);
        if (store.texts.size() + size - old > kTextPoolLimit) {
            status = 1;
            return;
        }
        // With count and length both unchanged the new texts overwrite the old fields exactly, and
        // no other vector's start moves.
        if (n == entry.count && length == entry.textLength) {
            for (std::int32_t i = 0; i < n; ++i) {
                store.texts.replace(
                    static_cast<std::size_t>(entry.first - 1) + static_cast<std::size_t>(i * length),
                    static_cast<std::size_t>(length),
                    support::PadBlank(texts[static_cast<std::size_t>(i)], static_cast<std::size_t>(length)));
            }
            status = 0;
            return;
        }
        // Releasing the old texts first closes their gap, so the start computed below is the end
        // of the compacted pool. The id is kept for the new entry.
        DWKDAT(id);
    }
    // The entry must be added before the texts are appended, because its start is the pool's
    // present size plus 1.
    store.table.push_back(DataVector{id, n, length, kTextVector, static_cast<std::int32_t>(store.texts.size()) + 1});
    for (std::int32_t i = 0; i < n; ++i) {
        store.texts += support::PadBlank(texts[static_cast<std::size_t>(i)], static_cast<std::size_t>(length));
    }
    status = 0;
}

// Serves both kinds; for a text vector the result is the number of texts, not of characters. An
// unknown id gives 0, the same as an empty vector.
std::int32_t DWLDAT(std::int32_t id) {
    const DataVectorStore& store = Graphs().store;
    const int index = FindVector(store, id, 0);
    return index < 0 ? 0 : store.table[static_cast<std::size_t>(index)].count;
}

void DWGDAT(std::int32_t id, std::int32_t first, std::int32_t& n, std::span<float> values, std::int32_t& status) {
    const DataVectorStore& store = Graphs().store;
    const int index = FindVector(store, id, kRealVector);
    if (index < 0) {
        n = 0;
        status = 2;
        return;
    }
    const DataVector& entry = store.table[static_cast<std::size_t>(index)];
    if (first < 2) first = 1;
    // Limits the request to what lies from `first` to the vector's end: 5 stored values, first = 4
    // and n = 10 give 2. A start beyond the end makes the figure negative, which the clamp turns
    // into 0; the clamp also keeps the copy within the caller's span.
    std::int64_t copied = std::min<std::int64_t>(n, static_cast<std::int64_t>(entry.count) - first + 1);
    copied = std::clamp<std::int64_t>(copied, 0, static_cast<std::int64_t>(values.size()));
    const auto from = store.values.begin() + (entry.first - 1) + (first - 1);
    std::copy_n(from, copied, values.begin());
    // The caller learns from n how many values it really got; a shortened copy still has status 0.
    n = static_cast<std::int32_t>(copied);
    status = 0;
}

void DWGTXT(std::int32_t id, std::int32_t first, std::int32_t& n, std::span<std::string> texts, std::int32_t& status,
            std::int32_t length) {
    const DataVectorStore& store = Graphs().store;
    const int index = FindVector(store, id, kTextVector);
    if (index < 0) {
        n = 0;
        status = 2;
        return;
    }
    const DataVector& entry = store.table[static_cast<std::size_t>(index)];
    if (first < 2) first = 1;
    std::int64_t copied = std::min<std::int64_t>(n, static_cast<std::int64_t>(entry.count) - first + 1);
    copied = std::clamp<std::int64_t>(copied, 0, static_cast<std::int64_t>(texts.size()));
    const std::size_t width = static_cast<std::size_t>(std::max(length, 0));
    const std::size_t stored = static_cast<std::size_t>(entry.textLength);
    for (std::int64_t i = 0; i < copied; ++i) {
        // Skips whole fields of the stored length, not of the requested one: a vector starting at
        // 21 with length 8, read from first = 2, has its i = 1 text at offset 20 + 2 * 8 = 36.
        const std::size_t at =
            static_cast<std::size_t>(entry.first - 1) + static_cast<std::size_t>(first - 1 + i) * stored;
        texts[static_cast<std::size_t>(i)] =
            support::PadBlank(std::string_view(store.texts).substr(at, std::min(stored, width)), width);
    }
    n = static_cast<std::int32_t>(copied);
    // Status 4 tells that the stored fields are wider than the requested length, so the texts were
    // cut. It compares the lengths only, and so is set even if just blanks were lost.
    status = stored > width ? 4 : 0;
}

void DWSCUR(std::int32_t& curveId, std::int32_t& status) {
    CurveTable& table = Graphs().curveTable;
    // A negative id asks for a new curve; any other id below nextCurveId is simply made current,
    // with 0 leaving no curve current.
    if (curveId < 0) {
        if (table.nextCurveId <= kCurveLimit) {
            curveId = table.nextCurveId++;
            // The slot may still hold a curve from before DWKCUR, which resets only the counters,
            // so it is cleared before use.
            table.curves[static_cast<std::size_t>(curveId - 1)] = Curve{};
            table.curves[static_cast<std::size_t>(curveId - 1)].legend = support::PadBlank("", kGraphTextLength);
        } else {
            // With the table full the id stays -1 and becomes the current one; CurrentCurve then
            // gives nullptr, and puts through DWOARR and DWOLEG change nothing.
            curveId = -1;
        }
    } else if (curveId >= table.nextCurveId) {
        status = 1;
        return;
    }
    status = 0;
    table.currentCurve = curveId;
}

void DWSCRV(std::int32_t xId, std::int32_t yId, std::int32_t zId, std::int32_t labelId, std::string_view legend,
            std::int32_t& curveId, std::int32_t& status) {
    // The -1 makes DWSCUR open a new curve and make it current, which the DWOARR and DWOLEG calls
    // below rely on, as they take no curve id.
    curveId = -1;
    DWSCUR(curveId, status);
    if (status != 0) return;
    const std::pair<std::string_view, std::int32_t> given[] = {{"X", xId}, {"Y", yId}, {"Z", zId}, {"Label", labelId}};
    // Bound by value because DWOARR takes the id by non-const reference while the array is const.
    // Ids below 1 are passed over and leave the field as the new curve has it.
    for (auto [name, vectorId] : given) {
        if (vectorId >= 1) DWOARR("PUT", name, vectorId);
    }
    // DWOLEG works on a modifiable string, as its get option writes into it, so the legend is
    // copied first.
    std::string text(legend);
    DWOLEG("PUT", text);
}

void DWOARR(std::string_view option, std::string_view vectorName, std::int32_t& vectorId) {
    const char letter = OptionLetter(option);
    if (letter == 'G') {
        Curve* curve = CurrentCurve();
        if (curve == nullptr) {
            vectorId = -1;
            return;
        }
        // A name that matches no field leaves the caller's id as it was; -1 comes back only when
        // there is no current curve.
        if (std::int32_t* field = NamedId(*curve, vectorName)) vectorId = *field;
    } else if (letter == 'P') {
        Curve* curve = CurrentCurve();
        // The put is dropped silently when no curve is current or the store holds no vector of
        // that id, of either kind.
        if (curve == nullptr || FindVector(Graphs().store, vectorId, 0) < 0) return;
        if (std::int32_t* field = NamedId(*curve, vectorName)) *field = vectorId;
    } else {
        UnimplementedOption("DWOARR", option, 5);
    }
}

void DWOLEG(std::string_view option, std::string& legend) {
    const char letter = OptionLetter(option);
    if (letter == 'G') {
        // Without a current curve the legend comes back as blanks at full width, so the caller
        // gets the same length either way.
        const Curve* curve = CurrentCurve();
        legend = support::PadBlank(curve != nullptr ? std::string_view(curve->legend) : std::string_view(),
                                   kGraphTextLength);
    } else if (letter == 'P') {
        if (Curve* curve = CurrentCurve()) curve->legend = support::PadBlank(legend, kGraphTextLength);
    } else {
        UnimplementedOption("DWOLEG", option, 5);
    }
}

void DWSXYC(std::int32_t n, std::span<const float> x, std::span<const float> y, std::string_view legend,
            std::string_view curveType, std::int32_t& xId, std::int32_t& yId, std::int32_t& curveId,
            std::int32_t& status) {
    // The outputs are set before the count is tested, so n below 1 returns status 0 with all three
    // ids at -1. Those -1 values also make DWSDAT create new vectors.
    status = 0;
    xId = -1;
    yId = -1;
    curveId = -1;
    if (n < 1) return;
    DWSDAT(xId, n, x, status);
    if (status != 0) return;
    DWSDAT(yId, n, y, status);
    // The x vector stays stored when a later step fails; its id has been returned, so the caller
    // can release it with DWKDAT.
    if (status != 0) return;
    DWSCRV(xId, yId, -1, -1, legend, curveId, status);
    if (status != 0) return;
    DWOCUR("ADD", curveId, curveType, status);
}

void DWKDAT(std::int32_t id) {
    DataVectorStore& store = Graphs().store;
    // A negative id empties both pools and restarts the numbering at 1. Curves are not touched and
    // keep the ids they hold; DWKCUR resets their table.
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
        // Closes the gap by moving the later values down; copying forwards suits the overlap
        // because the target lies before the source. With 10 used, removing 3 from position 4
        // moves 7 to 10 onto 4 to 7 and leaves 7 used.
        std::copy(begin + removed.count, store.values.begin() + store.usedValues, begin);
        store.usedValues -= removed.count;
    } else {
        const auto length = static_cast<std::size_t>(removed.count) * static_cast<std::size_t>(removed.textLength);
        store.texts.erase(static_cast<std::size_t>(removed.first - 1), length);
    }
    const std::int32_t shift = removed.kind == kRealVector ? removed.count : removed.count * removed.textLength;
    // Only entries of the same kind move, since values and texts have separate pools with their
    // own positions. The shift is in values for one and in characters for the other: after 3
    // values are removed at 4, a vector starting at 7 starts at 4.
    for (DataVector& entry : store.table) {
        if (entry.kind == removed.kind && entry.first > removed.first) entry.first -= shift;
    }
    store.table.erase(store.table.begin() + index);
}

void DWKCUR(std::int32_t id) {
    CurveTable& table = Graphs().curveTable;
    // Resetting the two counters is enough to drop all curves: CurrentCurve finds none, and DWSCUR
    // clears each slot when it hands it out again.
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
