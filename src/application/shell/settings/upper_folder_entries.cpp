/*
 * Keeps one set of entries for the whole program, all null pointers until SetUpperEntries copies
 * another full set over it.
 */
#include "application/shell/settings/upper_folder_entries.h"

namespace kalbro::application {

namespace {

UpperFolderEntries& Entries() {
    static UpperFolderEntries entries;
    return entries;
}

}  // namespace

const UpperFolderEntries& UpperEntries() { return Entries(); }

void SetUpperEntries(const UpperFolderEntries& entries) { Entries() = entries; }

}  // namespace kalbro::application
