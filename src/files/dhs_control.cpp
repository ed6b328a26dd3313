// Control block, IDHS00, CMSG00 and the print-unit helpers.
#include "files/dhs_control.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "files/dhs_services.h"
#include "files/support_links.h"
#include "support/text_handling.h"

namespace kalbro::files {

namespace {

// Gives access by name to the process-wide control block and formats the fixed-column lines of the
// print unit. IDHS00 trims the name, lets lookup find the address of the value in the block, then
// stores into it (IOP 1) or copies it out (IOP 2); fewer names may be stored than read. Lines go
// through dhs_line and dhs_line_to to the writer kept in writer_slot, so replacing that writer
// redirects them all at once.
void default_writer(I8 unit, std::string_view line) { write_unit_line(unit, line); }

// The writer is a function-local static, set up on first use, so a line can be written even while
// other static objects are still being built.
DhsLineWriter& writer_slot() {
    static DhsLineWriter writer = &default_writer;
    return writer;
}

}  // namespace

// W() comes here when neither of its own range tests matched. The fault flag stays set until
// someone clears it, and the scratch word is zeroed at each fault, so a value stored through a bad
// index is not read back by the next one.
I8& DhsControl::OutsideArea(I8 i) {
    if (!extended.empty() && i >= extended_base && i < extended_base + static_cast<I8>(extended.size()))
        return extended[static_cast<std::size_t>(i - extended_base)];
    index_fault = true;
    trap_word = 0;
    return trap_word;
}

void set_dhs_line_writer(DhsLineWriter writer) { writer_slot() = writer ? writer : &default_writer; }

void dhs_line_to(I8 unit, std::string_view line) { writer_slot()(unit, line); }

void dhs_line(std::string_view line) { dhs_line_to(dhs().IW, line); }

// A minus sign takes a column too: fi(-12, 3) gives "-12", while fi(-123, 3) gives "***".
std::string fi(I8 value, int width) {
    std::string s = std::to_string(value);
    if (width <= 0) return s;
    if (static_cast<int>(s.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

// Unlike fi, a width of 0 gives an empty string. Example: ff(1.5, 8, 2) gives four blanks and
// "1.50".
std::string ff(double value, int width, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string s = buf;
    if (static_cast<int>(s.size()) > width) return std::string(static_cast<std::size_t>(width), '*');
    return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

std::string fa(std::string_view text, int width) { return support::PadBlank(text, static_cast<std::size_t>(width)); }

// The flag is read from the block, so IERR must be set before the call.
void dhs_error_banner(std::string_view routine, bool empty_lines) {
    if (empty_lines) {
        dhs_line("");
        dhs_line("");
        dhs_line("");
    }
    dhs_line(" *** ERROR RETURN FROM " + std::string(routine) + " ***");
    dhs_line("     ERROR FLAG =" + fi(dhs().IERR, 6));
}

void CMSG00(std::string_view TEXT) {
    dhs_line(" ROUTINE CMSG00 CALLED:");
    dhs_line(std::string(" ").append(TEXT));
}

namespace {

// Holds a pointer to member instead of an address, so the table can be static and constant while
// lookup applies it to the block it is given.
struct NamedValue {
    const char* name;
    I8 DhsControl::*member;
};

// Plain values in the order IDHS00 tests them (switches and logicals apart).
I8* lookup(DhsControl& c, std::string_view name, bool& logical, bool& is_switch_name) {
    logical = false;
    // True for the named switches such as IPSWCD as well as the numbered ones. An unknown IPSW
    // name returns null with this flag set, and IDHS00 then neither stores, reads nor complains.
    is_switch_name = name.substr(0, 4) == "IPSW";
    static const NamedValue table[] = {
        {"IERR", &DhsControl::IERR},     {"IW", &DhsControl::IW},         {"MAXSUB", &DhsControl::MAXSUB},
        {"NWORK", &DhsControl::NWORK},   {"NIWORK", &DhsControl::NIWORK}, {"IPSWCD", &DhsControl::IPSWCD},
        {"IPSWMD", &DhsControl::IPSWMD}, {"IPSWAL", &DhsControl::IPSWAL}, {"IPSWSA", &DhsControl::IPSWSA},
        {"LENGT", &DhsControl::LENGT},   {"NWR", &DhsControl::NWR},       {"NMDF", &DhsControl::NMDF},
        {"NSF", &DhsControl::NSF},       {"NCDF", &DhsControl::NCDF},     {"NCDA", &DhsControl::NCDA},
        {"NWS", &DhsControl::NWS},       {"NIPRL", &DhsControl::NIPRL},   {"LENEXT", &DhsControl::LENEXT},
        {"NBYIN", &DhsControl::NBYIN},   {"LMASY", &DhsControl::LMASY},   {"LASY", &DhsControl::LASY},
        {"LZERO", &DhsControl::LZERO},   {"IZERO", &DhsControl::IZERO},   {"DIRTRA", &DhsControl::DIRTRA},
        {"FSAVE", &DhsControl::FSAVE},   {"MEMA", &DhsControl::MEMA},     {"MEMH", &DhsControl::MEMH},
        {"MEMR", &DhsControl::MEMR},     {"MEMP", &DhsControl::MEMP},     {"MEMV", &DhsControl::MEMV},
    };
    for (const auto& e : table) {
        if (name == e.name) {
            logical = name == "LMASY" || name == "LASY" || name == "LZERO";
            return &(c.*e.member);
        }
    }
    // The digit picks the array element: IPSW03 gives index 2. IPSW00 and longer names fall
    // through to null.
    if (name.size() == 6 && is_switch_name && name[4] == '0' && name[5] >= '1' && name[5] <= '9')
        return &c.IPSW[static_cast<std::size_t>(name[5] - '1')];
    return nullptr;
}

void trace(std::string_view what, std::string_view name, I8 ipar, I8 iop) {
    dhs_line("");
    dhs_line("     " + std::string(what) + "IDHS00: CPAR=" + std::string(name) + " IPAR=" + fi(ipar, 10) +
             " IOP=" + fi(iop, 4));
}

// Prints the refusal but leaves IERR as it was, so a caller cannot see it from the error flag.
void refused(std::string_view name) {
    dhs_line("     Not allowed to change parameter: " + std::string(name));
    dhs_line("");
    dhs_line(" *** ERROR return from IDHS00 ***");
}

}  // namespace

void IDHS00(std::string_view CPAR, I8& IPAR, I8 IOP) {
    DhsControl& c = dhs();
    const std::string_view name = support::TrimBlankRight(CPAR);
    // The level is tested again on leaving. A call that raises IPSWAL from 0 to 3 therefore prints
    // the leaving line without an entering line.
    if (c.IPSWAL >= 3) trace("Entering ", name, IPAR, IOP);
    bool logical = false;
    bool switch_name = false;
    I8* slot = lookup(c, name, logical, switch_name);
    if (IOP == 1) {
        struct Confirm {
            const char* name;
            const char* text;
            int width;
        };
        static const Confirm confirms[] = {
            {"IERR", "Error Flag:        IERR =", 3},     {"IW", "Print unit:        IW     =", 6},
            {"MAXSUB", "Submatrix size:    MAXSUB =", 6}, {"NWORK", "Real work area:    NWORK  =", 6},
            {"NIWORK", "Integer work area: NIWORK =", 6}, {"LENGT", "Buffer area:       LENGT  =", 6},
            {"DIRTRA", "Direct transfer:   IDRTRA =", 6},
        };
        // These names are all in the table of lookup, so slot is not null here. Their new value is
        // confirmed at any trace level.
        for (const auto& e : confirms) {
            if (name == e.name) {
                *slot = IPAR;
                dhs_line("     " + std::string(e.text) + fi(IPAR, e.width));
                if (c.IPSWAL >= 3) trace("Leaving ", name, IPAR, IOP);
                return;
            }
        }
        if (switch_name) {
            if (slot) *slot = IPAR;
        } else if (name == "NWR") {
            c.NWR = IPAR;
            if (c.IPSWAL >= 3) dhs_line("     Buffer size:       NWR    =" + fi(IPAR, 6));
        } else if (name == "LENEXT") {
            c.LENEXT = IPAR;
            // A word has 2^3 bytes and a gigabyte 2^30, hence the factor 2^-27: LENEXT = 134217728
            // gives 1.00 GB.
            c.extended_gb = static_cast<float>(c.LENEXT) * std::ldexp(1.0F, -27);
            if (c.IPSWAL >= 3)
                dhs_line("     Extended buffer:   LENEXT =" + fi(IPAR, 12) + " Numbers" + ff(c.extended_gb, 8, 2) +
                         " GB");
        } else if (name == "LMASY" || name == "LASY") {
            // Callers pass 0 or 1, the block stores 0 or -1. Other values leave the logical
            // unchanged without a message.
            if (IPAR == 0) *slot = 0;
            if (IPAR == 1) *slot = -1;
        } else if (name == "LZERO") {
            if (IPAR == 0) {
                c.LZERO = 0;
                dhs_line("     Files Not cleared: LZERO  =" + fa("", 7) + "F");
            } else if (IPAR == 1) {
                c.LZERO = -1;
                dhs_line("     Zeroing of files:  IZERO  =" + fi(c.IZERO, 6));
            }
        } else if (name == "NWS" || name == "NIPRL" || name == "NBYIN" || name == "IZERO" || name == "FSAVE" ||
                   name == "MEMA" || name == "MEMH" || name == "MEMR" || name == "MEMP" || name == "MEMV") {
            *slot = IPAR;
        } else {
            // Reached by unknown names and by the counts NMDF, NSF, NCDF and NCDA, which can be
            // read but are set by the opening alone.
            refused(name);
            return;
        }
    } else if (IOP == 2) {
        if (slot) {
            // Logicals go out as 1 or 0, so a value read here can be passed back with IOP 1.
            IPAR = logical ? (is_true(*slot) ? 1 : 0) : *slot;
        } else if (!switch_name) {
            dhs_line("     Parameter name not recognized :" + std::string(name));
            dhs_line("");
            dhs_line(" *** ERROR return from IDHS00 ***");
            return;
        }
    } else {
        dhs_line("     Option value not recognized :" + fi(IOP, 10));
        return;
    }
    if (c.IPSWAL >= 3) trace("Leaving ", name, IPAR, IOP);
}

}  // namespace kalbro::files
