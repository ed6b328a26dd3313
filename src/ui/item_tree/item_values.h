// Value transfer of the value-carrying items: the ItemToAi, AiToItem and VecAiToItem handlers
// that the constructors put into the handler slots. Every value is held as text in the item and
// converted at the exchange buffer by the item's field type.
#pragma once

#include "ui/item_tree/menu_item.h"

namespace kalbro::ui {

void FieldItemtoAi(MenuItem* item);
void FieldAiToItem(MenuItem* item);
void LabelItemtoAi(MenuItem* item);
void LabelAiToItem(MenuItem* item);
void ListVecAiToItem(MenuItem* item);
void ListBoxItemToAi(MenuItem* item);
void ListBoxAiToItem(MenuItem* item);
void ListBoxVecAiToItem(MenuItem* item);
void MListBoxItemToAi(MenuItem* item);
void MListBoxAiToItem(MenuItem* item);
void MListBoxVecAiToItem(MenuItem* item);
void PFListBoxItemToAi(MenuItem* item);
void PFListBoxAiToItem(MenuItem* item);
void PFListBoxVecAiToItem(MenuItem* item);
void MatrixItemToAi(MenuItem* item);
void MatrixAiToItem(MenuItem* item);
void RadioBoxItemtoAi(MenuItem* item);
void RadioBoxAiToItem(MenuItem* item);
void OptionMenuItemtoAi(MenuItem* item);
void OptionMenuAiToItem(MenuItem* item);
void ToggleBtnItemtoAi(MenuItem* item);
void ToggleBtnAiToItem(MenuItem* item);
void TextEditItemtoAi(MenuItem* item);
void TextEditAiToItem(MenuItem* item);

// Installs the value handlers of the item's type and the widget handlers (no-ops in line mode).
void KxInstallHandlers(MenuItem* item);

}  // namespace kalbro::ui
