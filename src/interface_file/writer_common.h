// Helpers shared by the writers of results interface files: pointer-table
// entries, link words, text words of names, messages and field formatting.
//
// Units: record addresses of precision 1 are 4-byte pointers, of precision 2
// value pointers (one file word per 8-byte value); pointer-table entries and
// header records are stored integers at integer pointers (4-byte pointers on
// integer width 1, file words on width 2).  A type-5 record's link word lies
// before its word 1: on precision 1 one integer of the file's width (two
// 4-byte words, low half first, on width 2); on precision 2 one file word.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "interface_file/record_store.h"

namespace kalbro::interface_file::writer {

// The data group NAME of the output file that the writers work on.  Groups
// of a superelement already saved are closed: for writing (WRITING true) a
// name whose only header belongs to a saved superelement is reported as
// without table (7309), with that header's code in TEMPLATE_CODE so that the
// new superelement's table keeps its keys and precision; otherwise the
// newest such header is taken.  Else as DGID73.
void find_output_group(std::string_view name, bool writing, I8& IDGR, I8& NREF, I8& IREC, int& ISTAT,
                       I8& TEMPLATE_CODE);

// Data-file number of the current output file (0 when it is not direct access).
I8 output_md();
// Message at print level above ABOVE.
void plog(int above, const std::string& line);
// Integer in a right-justified field of W characters.
std::string fi(I8 v, int w);
// The name as text words (8 characters, three words).
std::vector<std::int32_t> name_words(std::string_view name);
// Precision of a data group (1 or 2) from its code.
int group_precision(I8 idgr);
// Number of table entries of a data group with N keys.
I8 table_entries(I8 idgr, I8 keys);
// Entry address of key values K in a table of the header's dimensions.
I8 entry_address(I8 idgr, I8 keys, const I8 k[3]);

// One pointer-table entry (control array when IATAB > 0, else the file).
bool get_entry(I8 idgr, I8 addr, I8& value);
bool put_entry(I8 idgr, I8 addr, I8 value);
// get_entry that also gives the entry's held word (nullptr when the file has it alone), for
// put_held_entry: a record's entry is read, then written after its area is taken.
bool get_entry(I8 idgr, I8 addr, I8& value, I8*& held);
// put_entry through the held word HELD of entry ADDR that get_entry gave, while nothing has held
// another run since; put_entry otherwise.
bool put_held_entry(I8 idgr, I8 addr, I8 value, I8* held);
// The held word of entry ADDR of IDGR where it lies in the run found last (as get_entry finds it
// first), without reading or taking any run: nullptr otherwise.
I8* entry_in_last_run(I8 idgr, I8 addr);

// The entries of the permanent pointer tables of MD file IFILE held in memory while a sequential
// results file is copied into it (a no-op while transfers are traced): get_entry and put_entry
// answer from runs of entries read once from the file, and the entries written go to the file
// together when the held runs are written. Whatever reads or changes a table by another way
// writes them first: a table declared, widened or completed, a superelement closed, the end of
// the copy. Dropping them leaves the file without those entries: only for a file given up.
void hold_entries(I8 ifile);
// Under the hold, the permanent table of IDGR has just been made and cleared on the file: its
// entries are held from zeros, not read.
void note_zeroed_table(I8 idgr);
// Under the hold, the header record of IDGR on the file (its highest keys grown) is written with
// the held entries instead of now. False when it must be written now.
bool defer_header(I8 idgr);
// Writes the entries put since they were held and holds none from then on (the hold stays on).
// False, with the data handling error set, when a write fails.
bool write_held_entries();
// write_held_entries, then the hold ends.
bool release_held_entries();
// The hold ends without writing what it holds.
void drop_held_entries();

// Link word of the type-5 record at ADDR of file IFILE.
bool read_link(I8 ifile, I8 addr, int precision, I8& link);
bool write_link(I8 ifile, I8 addr, int precision, I8 link);
// Word count before word 1 taken by the link (4-byte words on precision 1,
// file words on precision 2).
I8 link_words(I8 ifile, int precision);

// Word 1 (the length) of the record at ADDR, or false.
bool read_length(I8 ifile, I8 addr, int precision, I8& length);
// Writes N record words (4-byte reals) at ADDR; precision 2 widens them in
// pieces of at most the 1088-word write buffer.
bool write_record_words(I8 ifile, I8 addr, int precision, std::span<const float> words);
// Reads N record words at ADDR as 4-byte reals.
bool read_record_words(I8 ifile, I8 addr, int precision, std::span<float> words);

// Returns an area of a record of precision P: 4-byte words (REMS03) or
// 8-byte words (REMD03).
void release_record_area(I8 ifile, I8 addr, I8 nw, int precision);

// The eight-line dump of a damaged header.
void dump_header(std::string_view name, I8 idgr);

// Is the slot of IDGR one of the scratch list; its index or -1.
int scratch_list_index(I8 slot);
// Returns the scratch slot of a temporary table; false when it cannot be freed.
bool release_scratch(I8 slot);

}  // namespace kalbro::interface_file::writer
