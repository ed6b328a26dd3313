// Stand-in for the pointer-table declaration and completion of the writer
// side: it records what it is asked to do and answers 0.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalbro::interface_file {

struct PointerTableDeclaration {
  std::string name;
  int dim1 = 0, dim2 = 0, dim3 = 0;
  int code = 0;
};

// Declares the pointer table of NAME on the output file.
void PTAB73(std::string_view NAME, int NDIM1, int NDIM2, int NDIM3, int ICODE, int& ISTAT);
// Completes the temporary pointer tables of the data-file number IFILE.
void PTCL73(int IFILE, int& ISTAT);

std::vector<PointerTableDeclaration>& recorded_declarations();
std::vector<int>& recorded_completions();

}  // namespace kalbro::interface_file
