// Dynamic array fields: arrays of any length kept outside their record in chunk records of the
// storage table VAR, reached through the six-integer pointer stored in the field:
//   1 dynamic kind (JIARD, JRARD, JDARD, JCARD), 2 first chunk (JNOADR: none), 3 table VAR,
//   4 the VAR field that holds the elements, 5 number of elements, 6 last chunk.
// VAR: POINT (next chunk of the same array), INT, REA, DBL (variable arrays), CHR (variable
// text). Integer and real chunks hold up to 5000 elements; a text chunk holds one element.
//
// Reads that run past the end deliver what there is and return that count in N.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "database/database_records.h"
#include "database/record_internals.h"
#include "support/messages/file_open_close.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::database {

namespace {

// Upper bound on the chunks Slice appends: 12000 values go into chunks of 5000, 5000 and 2000.
constexpr std::int32_t kChunk = 5000;
// Slice and DEDYAC carry this direction out as DEDYCL followed by JAPP.
constexpr std::int32_t kReplace = 5;

using Pointer = std::array<std::int32_t, 6>;

void Message(std::string_view text, int severity = 2) {
    support::MSGPUT(text);
    support::MSGUSE(severity);
}

// The numbers hold only for the directory in identity. CheckPointer takes a table of 0 to mean
// that there is no VAR to walk.
struct VarNumbers {
    DirectoryIdentity identity;
    bool filled = false;
    std::int32_t table = 0, point = 0, ints = 0, reals = 0, doubles = 0, chars = 0;
};

// Numbers of VAR and its fields for the current directory.
const VarNumbers& Var() {
    // One cache serves the whole program and holds one directory at a time, so a reference got
    // from Var() shows other numbers once a later call refills it for another directory.
    static VarNumbers v;
    const DirectoryIdentity now = CurrentIdentity();
    if (v.filled && v.identity == now) return v;
    v = VarNumbers{};
    v.identity = now;
    // Set before the lookup and whatever it finds: numbers left at 0 are kept too, until the
    // identity changes.
    v.filled = true;
    LookUpFields({{"VAR.POINT", &v.point},
                  {"VAR.INT", &v.ints},
                  {"VAR.REA", &v.reals},
                  {"VAR.DBL", &v.doubles},
                  {"VAR.CHR", &v.chars}},
                 v.table);
    return v;
}

[[noreturn]] void Damaged(std::string_view routine, std::int32_t iarec, std::int32_t idfld) {
    const std::int32_t v[2] = {iarec, idfld};
    DSERRO(-3, routine, v);
    // Keeps the noreturn promise should DSERRO come back, so the checks that call Damaged need no
    // path for going on.
    InternalStop();
}

// Hands out a copy: changes to it reach the record only through WritePointer.
Pointer ReadPointer(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld) {
    Pointer p{};
    std::int32_t n2 = 0;
    DSIAR1(JGET, idtab, iarec, idfld, p, 6, n2);
    return p;
}

void WritePointer(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, Pointer p) {
    std::int32_t n2 = 6;
    DSIAR1(JPUT, idtab, iarec, idfld, p, 6, n2);
}

// Checks a pointer read from a record before its chain is walked.
void CheckPointer(std::string_view routine, const Pointer& p, std::int32_t iarec, std::int32_t idfld) {
    const VarNumbers& v = Var();
    // An empty array passes whatever table it names, as there is no chain to follow. With a first
    // chunk set, the table must be the VAR of the current directory, or the chunk numbers would be
    // looked up in the wrong table.
    if (p[4] < 0 || (p[1] != JNOADR && (p[2] != v.table || v.table == 0))) Damaged(routine, iarec, idfld);
    // First and last chunk are either both set or both JNOADR. Link relies on this: once p[1] is
    // set it appends through p[5] without looking.
    if ((p[1] == JNOADR) != (p[5] == JNOADR)) Damaged(routine, iarec, idfld);
}

// A result of JNOADR ends every walk over a chain.
std::int32_t NextChunk(std::int32_t chunk) {
    std::int32_t next = JNOADR;
    DSINT1(JGET, Var().table, chunk, Var().point, next);
    return next;
}

// Walk guard: a chain never has more chunks than VAR has records.
std::int32_t ChunkLimit() {
    // Without this limit a chain that points back into itself would be walked forever. The walkers
    // count their steps against it: with 3 records in VAR, a step number of 4 is reported as
    // damage.
    std::int32_t n = 0;
    DSNREC(Var().table, n);
    return n;
}

std::int32_t ChunkLength(std::int32_t chunk, std::int32_t field) {
    std::int32_t n1 = 0, n2 = 0, l1 = 0, l2 = 0;
    DSFLDL(Var().table, chunk, field, n1, n2, l1, l2);
    // The second length is the one used, unless it is negative; then the first one stands.
    return n2 < 0 ? n1 : n2;
}

// A new chunk with the element field's capacity; JNOADR after the "from DSRECV" message.
std::int32_t NewChunk(std::int32_t field, std::int32_t capacity) {
    const VarNumbers& v = Var();
    const std::array<std::int32_t, 4> fields = {v.ints, v.reals, v.doubles, v.chars};
    std::array<std::int32_t, 4> sizes{};
    // Only the field asked for gets room; the other three get size 0, so a chunk carries elements
    // of one kind.
    for (std::size_t i = 0; i < 4; ++i) sizes[i] = fields[i] == field ? capacity : 0;
    std::int32_t chunk = JNOADR, status = 0;
    DSRECV(v.table, 4, sizes, fields, chunk, status);
    if (status != 0 || chunk == JNOADR) {
        Message("ERROR: from DSRECV");
        return JNOADR;
    }
    // The end mark is written before the chunk is linked, so a chain that takes it in ends there.
    std::int32_t none = JNOADR;
    DSINT1(JPUT, v.table, chunk, v.point, none);
    return chunk;
}

// Links a new chunk at the end of the chain and stores the pointer.
void Link(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, Pointer& p, std::int32_t chunk,
          std::int32_t added) {
    if (p[1] == JNOADR) {
        p[1] = chunk;
    } else {
        // The old last chunk is reached directly through p[5], so appending needs no walk over the
        // chain.
        std::int32_t next = chunk;
        DSINT1(JPUT, Var().table, p[5], Var().point, next);
    }
    // Must come after the old last chunk has been used above, or the new chunk would be linked to
    // itself.
    p[5] = chunk;
    p[4] += added;
    // Stored after each chunk, not once at the end: if a later chunk can't be made, the record
    // still describes the ones linked so far.
    WritePointer(idtab, iarec, idfld, p);
}

// Transfers whole chunks from their first element on; there is no start position, which is why
// Slice goes through a buffer for parts of a chunk.
template <typename T>
void Elements(std::int32_t dir, std::int32_t chunk, std::int32_t field, std::span<T> values, std::int32_t count) {
    std::int32_t n2 = count;
    if constexpr (std::is_same_v<T, float>) {
        DSRAR1(dir, Var().table, chunk, field, values, count, n2);
    } else {
        DSIAR1(dir, Var().table, chunk, field, values, count, n2);
    }
}

// Integer and real slices.
template <typename T>
void Slice(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t ipos,
           std::int32_t& n, std::span<T> values, std::int32_t kind, std::string_view kindMessage) {
    const VarNumbers& v = Var();
    const std::int32_t field = kind == JIARD ? v.ints : v.reals;
    if (jdir == kReplace) {
        DEDYCL(idtab, iarec, idfld);
        jdir = JAPP;
    }
    // Read after DEDYCL has run, so that a replace starts from the emptied pointer and not from
    // chunks already deleted.
    Pointer p = ReadPointer(idtab, iarec, idfld);
    if (p[0] != kind) {
        Message(kindMessage);
        return;
    }
    CheckPointer(kind == JIARD ? "DEDYIA" : "DEDYAR", p, iarec, idfld);
    const std::int32_t limit = ChunkLimit();
    auto append = [&]() {
        // A negative n appends nothing, and n never reaches past the caller's values.
        std::int32_t remaining = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(values.size()));
        std::size_t offset = 0;
        while (remaining > 0) {
            const std::int32_t size = std::min(remaining, kChunk);
            const std::int32_t chunk = NewChunk(field, size);
            // NewChunk has already given the message. Chunks appended before this one stay in the
            // array and in its count.
            if (chunk == JNOADR) return;
            Link(idtab, iarec, idfld, p, chunk, size);
            Elements<T>(JPUT, chunk, field, values.subspan(offset, static_cast<std::size_t>(size)), size);
            offset += static_cast<std::size_t>(size);
            remaining -= size;
        }
    };
    if (jdir == JAPP) {
        append();
        return;
    }
    if (jdir == JPUT) {
        if (p[1] == JNOADR) {
            // A put into an empty array is an append, so position 1 is the only place it can
            // start.
            if (ipos != 1) {
                Message("ERROR: JPUT, Creating a new record with wrong IPOS");
                return;
            }
            append();
            return;
        }
        const std::int64_t count = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(values.size()));
        // A put never makes the array longer. With 10 elements and ipos 8, n = 3 ends at 10 and is
        // taken; n = 4 ends at 11 and is refused before anything is written.
        if (ipos < 1 || ipos + count - 1 > p[4]) {
            Message("ERROR: JPUT, Storing beyond the allocated area");
            return;
        }
        // start is the array position of the current chunk's first element. With chunks of 5000
        // and 2000, ipos 4999 and n 4, the first chunk (start 1) takes positions 4999 to 5000 and
        // the second (start 5001) takes 5001 to 5002.
        std::int64_t start = 1, written = 0;
        std::int32_t chunk = p[1];
        std::vector<T> buffer;
        for (std::int32_t steps = 0; chunk != JNOADR && written < count; ++steps) {
            if (steps > limit) Damaged("DEDYIA", iarec, idfld);
            const std::int32_t length = ChunkLength(chunk, field);
            const std::int64_t from = std::max<std::int64_t>(start, ipos);
            const std::int64_t to = std::min<std::int64_t>(start + length - 1, ipos + count - 1);
            if (from <= to) {
                // The chunk is read whole, changed where the slice overlaps it and written back
                // whole, so its elements outside the slice keep their values.
                buffer.assign(static_cast<std::size_t>(length), T{});
                Elements<T>(JGET, chunk, field, std::span<T>(buffer), length);
                for (std::int64_t e = from; e <= to; ++e) {
                    buffer[static_cast<std::size_t>(e - start)] = values[static_cast<std::size_t>(e - ipos)];
                }
                Elements<T>(JPUT, chunk, field, std::span<T>(buffer), length);
                written += to - from + 1;
            }
            start += length;
            chunk = NextChunk(chunk);
        }
        // The chunks together hold fewer elements than the pointer's count claims. What was found
        // has been stored by now.
        if (written < count) Message("ERROR: REQUESTED LENGTH OF DATA IS TOO BIG");
        return;
    }
    // Read.
    if (p[1] == JNOADR || p[4] == 0) {
        n = 0;
        return;
    }
    // Position 0 asks for the whole array, whatever n says.
    if (ipos == 0) {
        ipos = 1;
        n = p[4];
    }
    // An n of 0 asks for everything from ipos on: 10 elements and ipos 8 give 3.
    if (n == 0) n = p[4] - ipos + 1;
    // The smallest of the request, what is left from ipos on and the room in values. It is 0 or
    // less for a negative n or an ipos past the end, and the read then delivers nothing.
    const std::int64_t wanted = std::min<std::int64_t>(
        {n, static_cast<std::int64_t>(p[4]) - ipos + 1, static_cast<std::int64_t>(values.size())});
    if (ipos < 1 || wanted <= 0) {
        n = 0;
        return;
    }
    std::int64_t start = 1, delivered = 0;
    std::int32_t chunk = p[1];
    std::vector<T> buffer;
    for (std::int32_t steps = 0; chunk != JNOADR && delivered < wanted; ++steps) {
        if (steps > limit) Damaged("DEDYIA", iarec, idfld);
        const std::int32_t length = ChunkLength(chunk, field);
        const std::int64_t from = std::max<std::int64_t>(start, ipos + delivered);
        const std::int64_t to = std::min<std::int64_t>(start + length - 1, ipos + wanted - 1);
        // Chunks that end before ipos are passed over: with ipos 6000 and a first chunk of 5000,
        // from is 6000 and to is 5000.
        if (from <= to) {
            buffer.assign(static_cast<std::size_t>(length), T{});
            Elements<T>(JGET, chunk, field, std::span<T>(buffer), length);
            for (std::int64_t e = from; e <= to; ++e) {
                values[static_cast<std::size_t>(e - ipos)] = buffer[static_cast<std::size_t>(e - start)];
            }
            delivered += to - from + 1;
        }
        start += length;
        chunk = NextChunk(chunk);
    }
    if (delivered < wanted) Message("ERROR: REQUESTED LENGTH OF DATA IS TOO BIG");
    n = static_cast<std::int32_t>(delivered);
}

}  // namespace

void DEDYDT(std::int32_t& istat) {
    istat = 0;
    ResetDynamicKinds();
    NewDictionaryEpoch();
    // Asked only with a directory current, as the field limit is read from that directory's words.
    if (CurrentSlot() >= 1 && DirWord(kDMXFLD) > kMaxFields) {
        Message(" ERROR from dedydf, to many fields");
        support::UTABRT(1);
    }
    const std::string blank(72, ' ');
    std::int32_t table = 0;
    DSTAB(table, "VAR", JINIT, blank);
    const std::array<std::pair<std::string_view, std::int32_t>, 5> fields = {
        {{"VAR.POINT", JAVAR}, {"VAR.INT", JIARV}, {"VAR.REA", JRARV}, {"VAR.DBL", JDARV}, {"VAR.CHR", JCVAV}}};
    for (const auto& [name, kind] : fields) {
        std::int32_t f = 0, none = JNONE;
        DSFLD(f, name, kind, none, JNONE, JNONE, JNONE, blank);
    }
}

// Makes the field an empty dynamic array of the given kind. It has to run before the first access,
// since Slice and DEDYAC refuse a pointer of another kind. Chunks the field already had are not
// deleted here; DEDYCL does that.
void DEDYIF(std::int32_t idtab, std::int32_t idfld, std::int32_t iarec, std::int32_t kdfld) {
    const VarNumbers& v = Var();
    std::int32_t field = 0;
    switch (kdfld) {
        case JIARD:
            field = v.ints;
            break;
        case JRARD:
            field = v.reals;
            break;
        case JDARD:
            field = v.doubles;
            break;
        case JCARD:
            field = v.chars;
            break;
        default:
            Message("DEDYIF only implements JIARD,JRARD,JDARD,JCARD", 3);
            return;
    }
    WritePointer(idtab, iarec, idfld, {kdfld, JNOADR, v.table, field, 0, JNOADR});
}

void DEDYCL(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld) {
    Pointer p = ReadPointer(idtab, iarec, idfld);
    CheckPointer("DEDYCL", p, iarec, idfld);
    // Counted once, before the first deletion: the walk itself takes records out of VAR, so a
    // count taken inside the loop would shrink as the steps grow.
    const std::int32_t limit = ChunkLimit();
    std::int32_t chunk = p[1];
    for (std::int32_t steps = 0; chunk != JNOADR; ++steps) {
        if (steps > limit) Damaged("DEDYCL", iarec, idfld);
        // The link has to be read before DSRECD deletes the record that holds it.
        const std::int32_t next = NextChunk(chunk);
        std::int32_t status = 0;
        DSRECD(Var().table, chunk, status);
        chunk = next;
    }
    // Kind, table and field number stay, so the array can be filled again without another DEDYIF.
    p[1] = JNOADR;
    p[4] = 0;
    p[5] = JNOADR;
    WritePointer(idtab, iarec, idfld, p);
}

// Takes the count from the pointer alone, without walking or checking the chain.
void DEDYNE(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t& count) {
    count = ReadPointer(idtab, iarec, idfld)[4];
}

// Directions other than kReplace, JAPP and JPUT read. On a read, n comes in as the number wanted
// and goes out as the number delivered.
void DEDYIA(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t ipos,
            std::int32_t& n, std::span<std::int32_t> iarr) {
    Slice(jdir, idtab, iarec, idfld, ipos, n, iarr, JIARD, "ERROR: DEDYIA can only access integer fields");
}

void DEDYAR(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t ipos,
            std::int32_t& n, std::span<float> rarr) {
    Slice(jdir, idtab, iarec, idfld, ipos, n, rarr, JRARD, "ERROR: DEDYAR can only access REAL fields");
}

void DEDYAC(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t ipos,
            std::int32_t& n, TextArray carr) {
    const VarNumbers& v = Var();
    // Only a put refuses an empty request. An append with n = 0 adds nothing, and a replace with n
    // = 0 just clears the array.
    if (jdir == JPUT && n < 1) {
        Message("ERROR: JPUT, N is ZERO");
        return;
    }
    if (jdir == kReplace) {
        DEDYCL(idtab, iarec, idfld);
        jdir = JAPP;
    }
    Pointer p = ReadPointer(idtab, iarec, idfld);
    if (p[0] != JCARD) {
        Message("ERROR: DEDYAC can only access Character fields");
        return;
    }
    CheckPointer("DEDYAC", p, iarec, idfld);
    const std::int32_t limit = ChunkLimit();
    const std::int32_t length = carr.length;
    auto append = [&]() {
        const std::int32_t count = std::clamp(n, 0, carr.Count());
        for (std::int32_t k = 0; k < count; ++k) {
            // Each text gets a chunk with the caller's element length as its capacity; a later put
            // with longer elements is refused for that reason.
            const std::int32_t chunk = NewChunk(v.chars, length);
            if (chunk == JNOADR) return;
            Link(idtab, iarec, idfld, p, chunk, 1);
            std::int32_t len = length;
            DSCHR1(JPUT, v.table, chunk, v.chars, carr.Element(k), len);
        }
    };
    if (jdir == JAPP) {
        append();
        return;
    }
    if (jdir == JPUT) {
        if (p[1] == JNOADR) {
            if (ipos != 1) {
                Message("ERROR: JPUT, Creating a new record with wrong IPOS");
                return;
            }
            append();
            return;
        }
        const std::int32_t count = std::min(n, carr.Count());
        if (ipos < 1 || static_cast<std::int64_t>(ipos) + count - 1 > p[4]) {
            Message("ERROR: JPUT, Storing beyond the allocated area");
            return;
        }
        std::int32_t chunk = p[1];
        // With one element to a chunk, position ipos lies ipos - 1 links on: two steps for
        // position 3. If the chain ends early, chunk is JNOADR and the loop below reports it.
        for (std::int32_t k = 1; k < ipos; ++k) {
            if (chunk == JNOADR || k > limit) break;
            chunk = NextChunk(chunk);
        }
        for (std::int32_t k = 0; k < count; ++k) {
            if (chunk == JNOADR || k > limit) {
                Message("ERROR: REQUESTED LENGTH OF DATA IS TO BIG");
                return;
            }
            std::int32_t n1 = 0, n2 = 0, capacity = 0, stored = 0;
            DSFLDL(v.table, chunk, v.chars, n1, n2, capacity, stored);
            // Checked element by element, so the texts before this one have already been replaced
            // when the put stops here.
            if (capacity < length) {
                Message("ERROR: JPUT, An entry in the array has wrong length");
                return;
            }
            std::int32_t len = capacity;
            DSCHR1(JPUT, v.table, chunk, v.chars, carr.Element(k), len);
            chunk = NextChunk(chunk);
        }
        return;
    }
    // Read.
    if (p[1] == JNOADR || p[4] == 0) {
        n = 0;
        return;
    }
    if (ipos == 0) {
        ipos = 1;
        n = p[4];
    }
    if (n == 0) n = p[4] - ipos + 1;
    n = std::min({n, p[4] - ipos + 1, carr.Count()});
    if (ipos < 1 || n <= 0) {
        n = 0;
        return;
    }
    std::int32_t chunk = p[1];
    for (std::int32_t k = 1; k < ipos; ++k) {
        if (chunk == JNOADR || k > limit) break;
        chunk = NextChunk(chunk);
    }
    const std::int32_t wanted = n;
    for (std::int32_t k = 0; k < wanted; ++k) {
        if (chunk == JNOADR || k > limit) {
            Message("ERROR: REQUESTED LENGTH OF DATA IS TO BIG");
            // k elements were delivered before this one: if the third of five is missing, k is 2
            // and n comes back as 2.
            n = k;
            return;
        }
        std::int32_t n1 = 0, n2 = 0, capacity = 0, stored = 0;
        DSFLDL(v.table, chunk, v.chars, n1, n2, capacity, stored);
        // Compares the stored length, or the capacity when that is negative, with the caller's
        // element length, so that no text is delivered cut short.
        if ((stored < 0 ? capacity : stored) > length) {
            Message("ERROR: JGET, An entry in the array is too short");
            n = k;
            return;
        }
        std::int32_t len = 0;
        DSCHR1(JGET, v.table, chunk, v.chars, carr.Element(k), len);
        chunk = NextChunk(chunk);
    }
}

// Gives the lengths of a field, with the element count in place of the pointer's own length when
// the field is a dynamic array. If ID.TBL can't be looked up, the four results are left as they
// came in.
void DEDYLN(std::int32_t idtab, std::int32_t iarec, std::int32_t idfld, std::int32_t& nlen1, std::int32_t& nlen2,
            std::int32_t& nlen3, std::int32_t& nlen4) {
    std::int32_t idTable = 0, tblField = 0, kind = 0, status = 0;
    DSIDNM("ID.TBL", idTable, tblField, kind, status);
    if (status != 0) return;
    // These lengths stand for ordinary fields; for a dynamic one only the first two are replaced
    // below.
    DSFLDL(idtab, iarec, idfld, nlen1, nlen2, nlen3, nlen4);
    std::int32_t record = JNOADR;
    DEIDFF(idtab, record);
    for (std::int32_t steps = 0; record != JNOADR; ++steps) {
        std::array<std::int32_t, 3> tbl{};
        std::int32_t n2 = 0;
        DSIAR1(JGET, idTable, record, tblField, tbl, 3, n2);
        // The walk relies on the records of one table following one another: the first record of
        // another table ends it.
        if (tbl[0] != idtab) break;
        if (tbl[1] == idfld) {
            if (tbl[2] == JIARD || tbl[2] == JRARD || tbl[2] == JDARD || tbl[2] == JCARD) {
                const std::int32_t count = ReadPointer(idtab, iarec, idfld)[4];
                nlen1 = count > 0 ? count : 0;
                // An empty array gives 0 and -1, one of 12 elements gives 12 and 12. ChunkLength
                // reads a negative second length in the same way, as a sign to use the first.
                nlen2 = count > 0 ? count : -1;
            }
            return;
        }
        DSADAD(idTable, JALLNX, record);
    }
}

}  // namespace kalbro::database
