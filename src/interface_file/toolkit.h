// The interface-file toolkit: start and wind-up of the record store, the
// superelement hierarchy, element columns, result headers, stress points,
// records by leading fields, nodal transformations, the tetrahedron matrix,
// the integer stack, the start counter and the option word.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::interface_file {

void VQFTOL(int IPRINT, int IDHSPR, int& NCDA, std::span<const std::int64_t> ICTRL, int NMD,
            std::span<std::int64_t> MDUNITS, int& ISTAT);
void WINDUP();

void GESLST(int IREF, std::span<int> LIST, int& NLIST, int& ISTAT);
void VQFHIE(int IREF, int IPARENT, int IOPT, std::span<int> ROUTE, int& NROUTE, int& ISTAT);
void VQFGF1(std::string_view OPTION, int IELNO, int MXVAL, int& NVAL, std::span<int> IVAL, int& ISTAT);
void VQFRHD(std::string_view NAME, int& IREF, int IDUMMY, std::span<int> ICODES, int& NCOMP, int& ISTAT);
void VQFFND(std::string_view NAME, int& NW, std::span<const int> IVAL, int NVAL, std::span<float> BUF, int MAXW,
            int& IFOUND, int& ISTAT);
// IDX is dimensioned (N1, N2, D3) on entry (column order); XYZ holds
// coordinate columns of 3 values, as many as its size allows.
void VQFDPT(int IELNO, int ISPALT, std::span<int> IWORDS, int& N1, int& N2, int& N3, std::span<int> IDX, int D3,
            std::span<float> XYZ, int& ISTAT);
void TRNDIS(int INODE, int ICMPLX, std::span<const int> ICODES, int NCOMP, std::span<float> VALUES);
void VQFTPT(int A, int B, int C, int D, std::span<float> T);

void IPUSH(int VALUE);
void IPOP(int& VALUE);
void ICLEAR();
bool IEMPTY();

void VQFSNI();
int VQFSNO();
void VQFSOP(int VALUE);
int VQFOPT();

void VQFNMP(int UNIT);
void VQFTOOLD(std::span<char> NAME, std::span<char> PURPOSE, std::span<char> VERSION, std::span<char> TEXT1,
              std::span<char> TEXT2, std::span<char> DATE);

// Returns the toolkit to its state at program start (tests).
void toolkit_reset();

}  // namespace kalbro::interface_file
