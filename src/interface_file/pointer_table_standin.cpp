// Recording stand-in of the pointer-table writer entries.
#include "interface_file/pointer_table_standin.h"

namespace kalbro::interface_file {

// The list lasts as long as the program and is returned by reference, so a caller can also empty
// it between runs.
std::vector<PointerTableDeclaration>& recorded_declarations() {
  static std::vector<PointerTableDeclaration> d;
  return d;
}

std::vector<int>& recorded_completions() {
  static std::vector<int> c;
  return c;
}

void PTAB73(std::string_view NAME, int NDIM1, int NDIM2, int NDIM3, int ICODE, int& ISTAT) {
  // Names are kept at exactly eight characters, cut or filled with blanks.
  std::string n(NAME.substr(0, std::min<std::size_t>(NAME.size(), 8)));
  n.resize(8, ' ');
  recorded_declarations().push_back({n, NDIM1, NDIM2, NDIM3, ICODE});
  ISTAT = 0;
}

void PTCL73(int IFILE, int& ISTAT) {
  recorded_completions().push_back(IFILE);
  ISTAT = 0;
}

}  // namespace kalbro::interface_file
