// The browse button of Filename and Dirname fields with Select, and its browse step: the folder
// or file dialog started from the field's text (and its prefix field's), the result put back.
#pragma once

#include <string>

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui::window {

// The filter of a field's Type list (pattern and description pairs; a first "OLD" skipped and
// answered in mustExist; a last pattern alone stands for both) and its default extension.
struct BrowseFilter {
    std::string filter;  // "description|pattern|..."
    std::string extension;
    bool mustExist = false;
};
BrowseFilter WiBrowseFilter(const TextList& types, bool upperCase);

// Makes the browse button of a field that takes one (once); its handle, 0 for none.
std::uintptr_t WiBrowseButtonCreate(MenuItem* field);
// The browse button of a field, 0 for none.
std::uintptr_t WiBrowseButton(const MenuItem* field);
// Runs the browse step of a field.
void WiBrowseStep(MenuItem* field);

}  // namespace kalbro::ui::window
