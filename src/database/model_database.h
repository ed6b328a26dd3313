// Public routines of the model database kernel: initialisation of the memory block, parameters
// and named access constants, database files, directories, table and field descriptions, the
// current-directory helpers and the page bookkeeping of record accesses.
//
// Every routine returns 0 or a negative DS status in its status argument and reports failures
// itself through the error reporter (database_kernel.h, DSERRO). Statuses of the fatal classes
// (programming errors of the caller, internal errors) end the program with exit code 1.
// Texts are fixed-length and blank-padded: inputs as std::string_view, outputs as std::span<char>.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalbro::database {

// Named access constants (the J-constants) used in the interfaces below.
inline constexpr std::int32_t JNONE = -2, JNOADR = -1, JPUT = 1, JGET = 2, JINS = 3, JREM = 4, JAPP = 6, JIARR = 1,
                              JRARR = 2, JDARR = 3, JALLNX = 11, JALLPV = 12, JINIT = 21, JAPPL = 22, JSTOFF = 31,
                              JSTON = 32, JSTONL = 33, JSTONR = 34, JFORWD = 35, JREVER = 36, JPF = 41, JPRT = 42,
                              JPRDT = 43, JPDT = 44, JPT = 45, JCOMON = 51, JPARAM = 52, JNEW = 53, JOLD = 54,
                              JNEWRW = 55, JOLDRW = 56, JOLDR = 57, JSCR = 58, JICHCK = 61, JIEUNI = 62, JIDUNI = 63,
                              JFALMD = 64, JFIOMD = 65, JFSWMD = 66, JFIODP = 67, JFSWDP = 68;
inline constexpr std::int32_t JIVAR = 101, JIARF = 102, JIARV = 103, JIARD = 104, JIKEY = 105, JIAKY = 106, JIAK2 = 107,
                              JAVAR = 108, JAARF = 109, JAARV = 110, JAARD = 111, JAKEY = 112, JAAKY = 113, JAAK2 = 114,
                              JRVAR = 115, JRARF = 116, JRARV = 117, JRARD = 118, JDVAR = 119, JDARF = 120, JDARV = 121,
                              JDARD = 122, JCVAF = 123, JCVAV = 124, JCAFF = 125, JCAVF = 126, JCKEY = 127, JCARD = 128,
                              JMXINT = 2147483647;

// One J-constant of the lookup table.
struct JConstant {
    std::string_view name;
    std::int32_t value;
};
// The 70 J-constants in lookup order.
std::span<const JConstant> JConstantTable();

// Field-kind groups.
bool IsKeyKind(std::int32_t kind);
bool IsDynamicKind(std::int32_t kind);  // DS-level dynamic kinds 104, 111, 118, 122
bool IsFixedArrayKind(std::int32_t kind);
bool IsFixedCharacterKind(std::int32_t kind);
// Element size a (bytes) and slot size z (bytes; negative = variable-length slot) of a kind;
// false for a kind without size rule.
bool FieldSize(std::int32_t kind, std::int32_t lafld, std::int32_t lsfld, std::int32_t& element, std::int32_t& size);

// Drops the whole state of the model database (the memory block, the directory slots, the
// open-file and before-image records, the model unit): the program is as before its first
// DSINIT. For tests that start a fresh database in the same process.
void DatabaseReset();

// Structure dump of a section on a unit, and the same dump lines into a line sink.
void DSDUMP(std::int32_t unit, std::int32_t section);
void DumpSections(std::int32_t section, std::vector<std::string>& lines);

// Initialises the memory block: MCDIR slots, bytes per INTEGER/REAL/DOUBLE (4, 4, 8), debug
// level, unit kept in control word 13, dump unit, size in words (<= 0: 2,097,152).
void DSINIT(std::int32_t mcdir, std::int32_t nbyin, std::int32_t nbyre, std::int32_t nbydp, std::int32_t idebug,
            std::int32_t iunit1, std::int32_t iunit2, std::int32_t nwords);
// Version 941101, 4, 4, 8, text length 80, max(512, NPAGES), page length 4096.
void DSPARQ(std::int32_t& ivers, std::int32_t& nbyin, std::int32_t& nbyre, std::int32_t& nbydp, std::int32_t& ltext,
            std::int32_t& npgmin, std::int32_t& lnpag);
// Value of the J-constant named (trailing blanks ignored); 0 for an unknown name.
void DSJVAL(std::string_view name, std::int32_t& value);

// Database files: JNEW / JOLD / JSCR open on unit DBUNI; MXDIR in (JNEW, JSCR) or out (JOLD).
// A JNEW or JOLD file is held under an exclusive advisory lock while it is open, so that one
// process at a time works on it: a file another process holds gives kFileInUse (no message,
// nothing written or renamed, the holder's process id in FileInUseHolder), a lock that dies
// with its process.
inline constexpr std::int32_t kFileInUse = -20;
long FileInUseHolder();
void DSDBFO(std::int32_t dbuni, std::int32_t jstat, std::string_view fileName, std::int32_t& mxdir,
            std::int32_t& istat);
// Save and close: mode 0 every directory and file (unit 0), 1 save+release+close, 2 save,
// 3 release without saving + close, 5 release, delete the entries and the file.
void DSDBFS(std::int32_t dbuni, std::int32_t imode, std::int32_t& istat);

// Save groups: between BeginSaveGroup and EndSaveGroup the saves of the file's directories are
// one step of the file. Until the group ends completed, the before-image file keeps every record
// they overwrite, so that a killed run finds the file as before the group; EndSaveGroup with
// completed = true makes the file's state durable and drops the images (status -14 when that
// fails, reported), with completed = false the group is given up and its saves stay covered until
// the file's next completed step. Groups do not nest; an EndSaveGroup without a group does nothing.
void BeginSaveGroup(std::int32_t dbuni);
void EndSaveGroup(std::int32_t dbuni, bool completed, std::int32_t& istat);
// Gives back the room the file took since its save group began, for a step that failed or was
// taken back once what it made has been released: the areas that open directories still hold on
// records the step took are moved down to follow the step's start, and the file is cut after the
// last record still in use. Only records past the step's start are written (no record of a
// completed step is touched); a failed move leaves the areas not yet moved where they were.
// Status 0, or the failure's (reported).
void GiveBackStepRoom(std::int32_t dbuni, std::int32_t& istat);
// Gives up what the run wrote to the file since its last completed step and closes it without
// writing anything more: every image is put back, the file cut to that step's length, its
// directories released unsaved. For an open of a model that fails half-way.
void AbandonFile(std::int32_t dbuni, std::int32_t& istat);
// Whether the directory has an entry on the open file (its first record set): a model whose
// making was interrupted before its first directory was complete has none.
bool DirectoryOnFile(std::int32_t dbuni, std::int32_t directory);

// Failed writes, cuts and syncs of the database files: how many since the program started. A
// command that must stop at the first one compares the count with the one at its start. While
// the watch is on, a failure report that repeats one already issued in the watch is not issued
// again, so that a full disk is told once per command.
std::int32_t WriteFailureCount();
void WatchWriteFailures(bool on);

// Directories.
void DSDIRO(std::int32_t dbuni, std::int32_t iddir, std::int32_t jmode, std::int32_t dbuni2, std::int32_t jpar,
            std::span<char> text, std::int32_t& mxtab, std::int32_t& mxfld, std::int32_t& msdir, std::int32_t& istat);
void DSDIRU(std::int32_t dbuni, std::int32_t iddir, std::int32_t iopt, std::string_view text, std::int32_t& istat);
void DSDIRQ(std::span<char> name, std::span<char> text1, std::span<char> text2, std::span<char> text3,
            std::span<char> text4, std::int32_t& mxtab, std::int32_t& mxfld, std::int32_t& msdir, std::int32_t& iw5,
            std::int32_t& iw7, std::int32_t& iw8);
void DSDIRN(std::int32_t islot, std::int32_t& dbuni, std::int32_t& iddir, std::span<char> name);
// Whether directory IDDIR of the file on unit DBUNI is open (in any slot).
bool DirectoryOpen(std::int32_t dbuni, std::int32_t iddir);
// The first directory number above `after` that the file on unit DBUNI neither holds nor has
// open (0 when the file has no room left).
std::int32_t FreeDirectoryAfter(std::int32_t dbuni, std::int32_t after);
void DSDIRG(std::int32_t& dbuni, std::int32_t& iddir);
void DSDIRP(std::int32_t dbuni, std::int32_t iddir, std::int32_t& istat);
// Save and/or release one directory: modes 0, 1, 2 save; 0, 1, 3, 5 release; 5 deletes the entry.
void DSDIRS(std::int32_t& dbuni, std::int32_t& iddir, std::int32_t mode, std::int32_t& istat);

// Current directory of the model database file (0 = none) and its restore.
void GETDIR(std::int32_t& iddir);
void SETDIR(std::int32_t iddir, std::int32_t& istat);
// Unit of the open model database for SETDIR (0 when no model is open).
void SetModelDatabaseUnit(std::int32_t unit);
std::int32_t ModelDatabaseUnit();

// Table and field descriptions.
void DSTAB(std::int32_t& idtab, std::string_view nmtab, std::int32_t inist, std::string_view text);
void DSFLD(std::int32_t& idfld, std::string_view nmfld, std::int32_t kdfld, std::int32_t& iktab, std::int32_t lblck,
           std::int32_t lafld, std::int32_t lsfld, std::string_view text);
void DEDYFD(std::int32_t& idfld, std::string_view nmfld, std::int32_t kddyn, std::string_view text);
// Entry of the dynamic-kind list (-1 = not a dynamic array field); field 1..576.
std::int32_t DynamicKind(std::int32_t idfld);
// Resets the dynamic-kind list to -1 (before a directory's fields are described).
void ResetDynamicKinds();

// Page bookkeeping of a record access: JPF pin, JPRT unpin, JPRDT unpin+changed, JPDT changed,
// JPT stamp.
void DSPAGE(std::int32_t operation, std::int32_t address);

// Banner routine of the model database ("DS").
void VERSION_DS(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                std::span<char> remarks, std::span<char> date);

}  // namespace kalbro::database
