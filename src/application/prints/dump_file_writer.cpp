// The writer of the two dump files: their open, the time stamp, the header and the record
// layouts. Every record is an edit list run through the format engine, so a layout reads as
// the line it writes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>

#include "application/prints/dump_files.h"
#include "support/messages/file_open_close.h"
#include "support/format_io.h"
#include "support/text_handling.h"
#include "support/unit_io.h"

namespace kalbro::application {

namespace {

using R = DumpRecord;

// clang-format off
constexpr DumpLayout kLayouts[] = {
    {R::Banner, "(1X, 63('*'), /, ' **', 59X, '**', /, ' **', 24X, 'K A L B R O', 24X, '**', /, ' **', 59X, '**', /,"
                " ' **', 10X, 'F A T I G U E  C H E C K  R E S U L T S', 10X, '**', /, ' **', 28X, 'O F', 28X, '**', /,"
                " ' **', 22X, 'E L E M E N T S', 22X, '**', /, ' **', 59X, '**', /,"
                " ' **', 10X, 'RUN      : ', A8, 30X, '**', /, ' **', 10X, 'DATE/TIME: ', A19, 19X, '**', /,"
                " ' **', 59X, '**', /, 1X, 63('*'), /)"},
    {R::PexHotspotHeader, "(1X, A12, 9X, '3', 17X, I4, 10X, F6.2, ' Years', /, 1X, 65('-'))"},
    {R::PexElementHeader, "(1X, A12, 4X, I6, 17X, I4, 10X, F6.2, ' Years', /, 1X, 65('-'))"},
    {R::HotspotPointLine, "(1X, 'Hotspot: ', A12, 2X, 'Position: ', A4, '  Element:', I7, /)"},
    {R::ElementPointLine, "(1X, 'Element:', I8, ' Position: ', I2, /)"},
    {R::AngularTitle, "(/, /, 1X, 'Angular Frequencies', /, 1X, '-------------------')"},
    {R::AngularAngles, "(1X, 'Omega ', '  Wave Direction', /, 4(1X, 6X, 12F8.2, /))"},
    {R::AngularHeading, "(1X, 'Wave  ', '  Encounter Frequency')"},
    {R::AngularRow, "(1X, F6.4, 12F8.4, 4(/, 6X, 12F8.4, :))"},
    {R::TransferTitle, "(/, /, 1X, 'Stress Transfer Function (Maximum Principal Stress)', /,"
                       " 1X, '---------------------------------------------------')"},
    {R::TransferHotspotStars, "(/, /, 1X, 15('*'), ' HOTSPOT: ', A12, ' POSITION: ', A4, ' ', 16('*'), /)"},
    {R::TransferElementStars, "(/, /, 1X, 23('*'), ' Element', I8, ' ', 23('*'))"},
    {R::TransferAngles, "(1X, 'Omega ', '  Wave Direction', /, 6(1X, 6X, 6F11.3, /))"},
    {R::TransferRow, "(1X, F6.4, 1P, 6E11.3, 6(/, 6X, 1P, 6E11.3))"},
    {R::MomentsTitle, "(/, 1X, '- Moments of response spectrum m0, m1, m2', /,"
                      " 1X, '- Mean zero up-crossing period, resTz = 2*pi*sqrt(m0/m2)', /,"
                      " 1X, '- Mean zero up-crossing period / mean wave period, ', 'resTz/T1 = m1/sqrt(m0*m2)', /,"
                      " 1X, '- Spectral band width, resEps = sqrt(1-m2*m2/m0*m4)', /,"
                      " 1X, '-----------------------------------------------------------', '-----------------')"},
    {R::MomentsHeading, "(1X, 'Sea', ' Dir', '        m0', '        m1', '        m2', '        m4', '     resTz',"
                        " '  resTz/T1', '    resEps')"},
    {R::MomentsRow, "(I4, I4, 7(1P, E10.3))"},
    {R::SeaDamageTitle, "(/, 1X, 'Damage per seastate', /, 1X, '-------------------')"},
    {R::SeaDamageSameHeading, "(1X, ' Sea', '        Hs', '         Tz', '       Prob', '     Damage', '   Fraction',"
                              " '     Cycles')"},
    {R::SeaDamageSameRow, "(1X, I4, 1P, E10.3, 1P, E11.3, 0P, E11.3, 3(1P, E11.3))"},
    {R::SeaDamageHeading, "(1X, ' Sea', ' Dir ', '        Hs', '        Tz', '    Angle', '      Prob', '    Damage',"
                          " '  Fraction', '    Cycles')"},
    {R::SeaDamageRow, "(1X, I4, I4, 2(1P, E10.3), F10.2, 0P, E10.3, 3(1P, E10.3))"},
    {R::DamageZero, "(1X, 'Damage is zero for this position', /)"},
    {R::DirectionDamageTitle, "(/, 1X, 'Damage per direction', /, 1X, '--------------------')"},
    {R::DirectionDamageHeading, "(1X, '  Dir       Angle        Prob      Damage  ', '  Fraction      Cycles')"},
    {R::DirectionDamageRow, "(1X, I5, F12.3, 0P, E12.3, 3(1P, E12.3))"},
    {R::RangesHotspotHeading, "(/, 1X, 'Hotspot ', 4X, ' Pos', 2X, 'WaveDir Level  ', 3X,"
                              " 'Stress range       Exceedence')"},
    {R::RangesElementHeading, "(/, 1X, 'Element ', 4X, ' Pos', 2X, 'WaveDir Level  ', 3X,"
                              " 'Stress range       Exceedence')"},
    {R::RangesHotspotRow, "(1X, A12, 1X, A4, F8.2, I6, 2(1P, E17.8))"},
    {R::RangesElementRow, "(1X, A12, I4, F9.2, I6, 2(1P, E17.8))"},
    {R::RangesBlockEnd, "(' ')"},
    {R::RangesAccumulatedHeading, "(55X, 'Accumulated', /, 37X, 'Stress range', 7X, 'exceedence')"},
    {R::AccumulatedHotspotRow, "(1X, A12, 1X, A4, 2X, A6, I6, 2(1P, E17.8))"},
    {R::AccumulatedElementRow, "(1X, A12, I4, 3X, A6, I6, 1P, E17.8, 1P, E17.8)"},
    {R::ProbabilityHeading, "(56X, 'Exceedence', /, 1X, '      ', 2X, '  ', 26X, 'Stress range', 6X, 'probability')"},
    {R::LevelHeading, "(22X, 'Exceedence', 23X, 'Accumulated', /, 21X, 'probability', 5X, 'Stress range', 6X,"
                      " 'exceedences')"},
    {R::LevelHotspotRow, "(1X, A12, A4, 1P, E15.6, 2(1P, E17.8))"},
    {R::LevelElementRow, "(1X, A12, I4, 1P, E15.6, 2(1P, E17.8))"},
    {R::CyclesHeading, "(43X, 'Damage', 6X, 'Cycles/year')"},
    {R::CyclesHotspotRow, "(1X, A12, 1X, A4, 14X, 2E17.8, /)"},
    {R::CyclesElementRow, "(1X, A12, I4, 15X, 2(1P, E17.8))"},
    {R::LeastSquaresTitle, "(1X, 'Weibull parameters. Least square fit. 10 range ', 'levels. WavDir=All:')"},
    {R::LeastSquaresHeading, "(44X, 'Scale', 12X, 'Shape')"},
    {R::LeastSquaresRow, "(32X, 1P, E17.8, 0P, F17.8)"},
    {R::TwoLevelTitle, "(1X, 'Weibull parameters. Fitting two and two range ', 'levels. WavDir=All:')"},
    {R::TwoLevelHeading, "(20X, 'Fit levels', 14X, 'Scale', 12X, 'Shape')"},
    {R::TwoLevelRow, "(19X, I5, ' - ', A4, 1X, 1P, E17.8, 0P, F17.8, 1P, E17.8)"},
    {R::PositionDamageHotspot, "(/, 1X, 'Damage per position', /, 1X, '-------------------', /,"
                               " 1X, 'Hotspot: ', A8, 2X, 'Position: ', A4, 2X, 'Element: ', I6, /, /,"
                               " 7X, 'Damage', '       Cycles', /, 2(1P, E13.5))"},
    {R::PositionDamageElement, "(/, 1X, 'Damage per position', /, 1X, '-------------------', /,"
                               " 1X, 'Element: ', I8, '  Position: ', I2, /, /,"
                               " 7X, 'Damage', '       Cycles', /, 2(1P, E13.5))"},
};
// clang-format on
static_assert(std::size(kLayouts) == static_cast<std::size_t>(DumpRecord::Count));

// The format fills exactly 19 characters, such as 2031-04-09 07:05:03, so the 32-byte array leaves
// room for the closing null. localtime_r fills the caller's own tm, so no other call to the time
// functions can change it between the conversion and the formatting.
std::string LocalStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text.data());
}

// The installed clock sits in a function-local static and is handed out by reference, so
// SetDumpClock writes the same pointer that DumpTimeStamp reads. Null is its starting value and
// means local time.
DumpClock& Clock() {
    static DumpClock clock = nullptr;
    return clock;
}

// Refuses an empty text, a text of blanks only, and one holding a control character, that is a
// code below 32 or the code 127. Blanks within or around other characters are accepted, so callers
// trim first if they matter.
bool UsableName(std::string_view name) {
    if (name.find_first_not_of(' ') == std::string_view::npos) return false;
    // The cast matters where char is signed: a byte such as 0xE5 would otherwise compare as -27,
    // fall below 32 and be refused as a control character.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

}  // namespace

std::span<const DumpLayout> DumpLayouts() { return kLayouts; }

// The record's value is used directly as the index, and the record member of the entry found is
// not compared. The static assertion checks the number of layouts only, so a new layout must stand
// at the same place in kLayouts as its enumerator in DumpRecord, or every record after it is
// written with its neighbour's layout.
std::string_view DumpEditList(DumpRecord record) { return kLayouts[static_cast<std::size_t>(record)].editList; }

int WriteDumpRecord(std::int32_t unit, DumpRecord record, std::span<const support::WriteItem> items) {
    return support::WriteFormatted(unit, DumpEditList(record), items);
}

// Lets a caller write the values in braces. The span only points into the list's own array, which
// lives until the call has returned, so the values are not copied here.
int WriteDumpRecord(std::int32_t unit, DumpRecord record, std::initializer_list<support::WriteItem> items) {
    return WriteDumpRecord(unit, record, std::span<const support::WriteItem>(items.begin(), items.size()));
}

// The result is 73 characters whatever the length of the text: one blank, at most 72 characters of
// text, then padding. "PRINT OF:" gives the blank, its 9 characters and 63 blanks; a text of 80
// characters loses its last 8.
int WriteListLine(std::int32_t unit, std::string_view text) {
    std::string line = " " + std::string(text.substr(0, 72));
    line.resize(73, ' ');
    return support::UnitWriteLine(unit, line);
}

int WritePlainLine(std::int32_t unit, std::string_view text) { return support::UnitWriteLine(unit, text); }

void SetDumpClock(DumpClock clock) { Clock() = clock; }

// A stamp from an installed clock may have any length, so it is cut or padded to 19. The banner
// prints it through A19, and 10 + 11 + 19 + 19 positions fill the 59 columns between the asterisks
// of that line.
std::string DumpTimeStamp() {
    std::string stamp = Clock() != nullptr ? Clock()() : LocalStamp();
    stamp.resize(19, ' ');
    return stamp;
}

// Works in a fixed order: compose the full name, check the name, close the unit, open it. The full
// name is therefore handed back even when the name is refused or the open fails, and a refused
// name leaves the unit as it was.
int OpenDumpFile(std::int32_t unit, std::string_view prefix, std::string_view name, std::string_view extension,
                 bool newFile, std::string& fullName) {
    const std::string trimmedName(support::TrimBlank(name));
    const std::string_view trimmedExtension = support::TrimBlank(extension);
    // The dot belongs to the extension and is added only when there is one, so a blank extension
    // does not leave a name ending in a dot.
    const std::string ext = trimmedExtension.empty() ? std::string() : "." + std::string(trimmedExtension);
    std::array<char, 72> full{};
    support::UTFNAM(prefix, trimmedName, ext, full);
    // The whole array is copied with its explicit size, so the caller gets 72 characters each time
    // and not a text that ends at the first null.
    fullName.assign(full.data(), full.size());
    // The prefix may be empty or blank, but must not hold control characters. Joining an x to it
    // lets the same check serve: the blank test then passes for any prefix, and only the control
    // characters can still refuse it.
    if (!UsableName(trimmedName) || !UsableName(prefix.empty() ? " x" : std::string(prefix) + "x"))
        return support::IoStatus::kFileName;
    // The unit is closed first for either status: a file the unit still holds from a run is
    // complete on disk before it is replaced or appended to.
    int st = 0;
    support::UTCLOS(unit, st);
    if (st != 0) return st;
    support::UTOPFM(unit, prefix, trimmedName, ext, newFile ? "NEW" : "APPEND", st);
    // The second attempt overwrites the status of the first, so a caller learns only how the last
    // open ended. After a failed APPEND this means that success may stand for a newly made file.
    if (st != 0) support::UTOPFM(unit, prefix, trimmedName, ext, "NEW", st);
    return st;
}

// Each write is guarded by the status so far, so the first failure stops all further lines and its
// status is the one returned. A header that fails halfway leaves the lines already written on the
// unit.
int WriteDumpHeader(std::int32_t unit, bool exceedanceFile, std::string_view runName, std::string_view stamp,
                    std::string_view kind, const fatigue::DumpOptions& options) {
    using fatigue::DumpOptions;
    int st = WritePlainLine(unit, "");
    if (st == 0) st = WritePlainLine(unit, "");
    const std::string k(support::TrimBlank(kind));
    // The layout table is constant, so the banner is edited in a copy.
    std::string banner(DumpEditList(R::Banner));
    // Both texts are 15 characters, eight letters and seven blanks, so 22 + 15 + 22 still makes 59
    // and the right-hand asterisks stay in line. The text searched for must remain in the banner
    // layout: if find gave npos, replace would throw.
    if (k == "HOTSPOTS") banner.replace(banner.find("E L E M E N T S"), 15, "H O T S P O T S");
    // The run name is brought to exactly the eight characters of the banner's A8 field, cut or
    // padded, before it is passed as a value.
    std::string run(runName.substr(0, std::min<std::size_t>(runName.size(), 8)));
    run.resize(8, ' ');
    if (st == 0) st = support::WriteFormatted(unit, banner, {run, std::string(stamp)});
    if (st == 0) st = WriteListLine(unit, "PRINT OF:");
    if (!exceedanceFile) {
        if (st == 0 && options.On(fatigue::kDumpTransferFunction))
            st = WriteListLine(unit, "- STRESS TRANSFER FUNCTIONS (VQN FILE STRESSES)");
        if (st == 0 && options.On(fatigue::kDumpMoments)) st = WriteListLine(unit, "- MOMENTS OF RESPONSE SPECTRUM");
        // Three options share one line: damage per sea state, per hotspot and per direction are
        // announced together, once, if at least one of them is on.
        if (st == 0 && (options.On(fatigue::kDumpSeaStateDamage) || options.On(fatigue::kDumpHotspotDamage) ||
                        options.On(fatigue::kDumpDirectionDamage)))
            st = WriteListLine(unit, "- DAMAGES");
    } else {
        if (st == 0 && options.On(fatigue::kDumpStressRanges)) st = WriteListLine(unit, "- STRESS RANGES");
        if (st == 0 && options.On(fatigue::kDumpExceedance)) st = WriteListLine(unit, "- PROBABILITIES OF EXCEEDENCES");
    }
    struct Source {
        std::string_view kind, text;
    };
    static constexpr Source kSources[] = {{"STRS-PNT", "STRESSES OF ELEMENT STRESS POINTS ARE USED"},
                                          {"SURF-PNT", "STRESSES OF ELEMENT SURFACE POINTS ARE USED"},
                                          {"CORN-PNT", "STRESSES OF ELEMENT CORNER POINTS ARE USED"},
                                          {"MID-PLAN", "SHELL ELEMENT MIDDLE PLANE STRESSES ARE USED"},
                                          {"MEMBRANE", "SHELL ELEMENT MEMBRANE STRESSES ARE USED"},
                                          {"HOTSPOTS", "HOTSPOT STRESSES ARE USED"}};
    // The comparison is exact, against the trimmed kind. The kinds in the table differ from each
    // other, so at most one line is written, and a kind that is not listed adds none and is not an
    // error.
    for (const Source& s : kSources)
        if (st == 0 && s.kind == k) st = WriteListLine(unit, s.text);
    if (st == 0)
        st = WriteListLine(unit, exceedanceFile ? "SPECTRAL MOMENTS APPLIED IN FATIGUE DAMAGE CALCULATION ARE USED"
                                                : "MOMENTS ARE SCALED WITH THICKNESS AND STATIC REDUCTION FACTORS");
    if (st == 0) st = WriteListLine(unit, "(NOTE! WAVE DIRECTIONS WITH NON-ZERO PROBABILITY ARE PRINTED)");
    // Written as a plain line with its own leading blank, so it has the width of the banner's
    // asterisk lines, 1 + 63, and not the 73 characters of a list line.
    if (st == 0) st = WritePlainLine(unit, " " + std::string(63, '*'));
    return st;
}

}  // namespace kalbro::application
