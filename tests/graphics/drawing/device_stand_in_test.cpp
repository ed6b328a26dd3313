/*
 * Checks the device catalogue that offers the dummy display alone, and the way the drawing entries
 * are joined to the start of the program. The catalogue is tested from a table of requests sent
 * through one helper, which marks its name buffer so that an answer left unwritten can be seen.
 * The start tests fill an entry table and then compare its pointers or start through it. They set
 * the kernel's call counter to a chosen value before DWINIT and read it afterwards, which tells a
 * restart of the kernel from a start that leaves it alone. That counter is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "application/shell/application_start.h"
#include "database/database_services.h"
#include "graphics/diagrams/diagram_state.h"
#include "graphics/drawing/device_stand_in.h"
#include "graphics/kernel/kernel_services.h"
#include "graphics/kernel/kernel_state.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics {
namespace {

struct Answer {
    std::string name;
    std::int32_t number = 0;
    std::int32_t count = 0;
    std::int32_t status = 0;
};

// Sends one catalogue request and returns the first entry of the answer with trailing blanks
// removed. The number goes in and comes back through the same first element, so a request that
// writes nothing returns the number it was given.
Answer Ask(std::string_view request, std::int32_t number, std::int32_t size = 1) {
    std::array<char, 40> names{};
    // The fill shows whether a name was written: an untouched field comes back as twenty of these
    // characters, which the trimming of blanks does not shorten.
    names.fill('#');
    std::array<std::int32_t, 2> numbers{number, -7};
    Answer a;
    DWDEVL(request, names, 20, numbers, size, a.count, a.status);
    a.name = std::string(names.data(), 20);
    while (!a.name.empty() && a.name.back() == ' ') a.name.pop_back();
    a.number = numbers[0];
    return a;
}

TEST(DeviceStandIn, RequestsOfTheHeadlessCatalogue) {
    struct Case {
        const char* request;
        std::int32_t number;
        std::int32_t size;
        const char* name;
        std::int32_t outNumber;
        std::int32_t count;
        std::int32_t status;
    };
    // A request that finds no entry to name answers UNKNOWN with a count of 1 and keeps the number
    // asked for, as with 72. An empty hardcopy list writes no name and has a count of 0, yet its
    // status is 1. A request word the catalogue does not know answers -99.
    const Case cases[] = {
        {"DISPLAY-LIST", 0, 2, "DUMMY", 1, 1, 1},
        {"DISPLAY-LIST", 0, 0, "####################", 0, 0, -1},  // no room for the whole list
        {"DISPLAY-DEFAULT", 0, 1, "DUMMY", 1, 1, 0},
        {"DISPLAY-DEFAULT", 1, 1, "DUMMY", 1, 1, 0},
        {"DEVICE-NAME", 1, 1, "DUMMY", 1, 1, 1},
        {"DEVICE-NAME", 72, 1, "UNKNOWN", 72, 1, -3},
        {"DEVICE-NAME", 13, 1, "UNKNOWN", 13, 1, -3},
        {"HARDCOPY-LIST", 0, 2, "####################", 0, 0, 1},
        {"HARDCOPY-DEFAULT", 0, 1, "UNKNOWN", 0, 1, -2},
        {"PLOT-LIST", 0, 1, "####################", 0, 0, -99},
    };
    for (const Case& c : cases) {
        const Answer a = Ask(c.request, c.number, c.size);
        EXPECT_EQ(a.name, c.name) << c.request << " " << c.number;
        EXPECT_EQ(a.number, c.outNumber) << c.request << " " << c.number;
        EXPECT_EQ(a.count, c.count) << c.request << " " << c.number;
        EXPECT_EQ(a.status, c.status) << c.request << " " << c.number;
    }
}

TEST(DeviceStandIn, StartUpWithTheDrawingEntriesLeavesOnlyTheUnbuiltRoutinesAsPlaceholders) {
    application::UpperFolderEntries upper;
    FillGraphicsEntries(upper);
    EXPECT_EQ(application::KalbroStartServices(upper), 0);
    // The comparison is exact and in order, so an entry that gains or loses its real routine has
    // to be changed in this list too.
    EXPECT_EQ(application::PlaceholderServiceEntries(),
              (std::vector<std::string>{"GNMSEG", "RSDSUP", "RSDTAB", "RSKEYS", "GCCTBD"}));
    EXPECT_EQ(database::Services().DWDEVL, &DWDEVL);
    // A value that a restart cannot leave behind: after the first start the counter reads 1 and
    // not 42 or more.
    kernel::Entry().callCounter = 41;
    EXPECT_EQ(application::UpperEntries().DWINIT(), 0);  // the first start restarts the kernel
    EXPECT_EQ(kernel::Entry().callCounter, 1);
    EXPECT_EQ(kernel::Entry().routine, 17);
}

TEST(DeviceStandIn, TheDrawingCallsAreTheKernelsAndLaterStartsLeaveIt) {
    application::UpperFolderEntries upper;
    FillGraphicsEntries(upper);
    EXPECT_EQ(upper.LINE3, &kernel::LINE3);
    EXPECT_EQ(upper.COTIND, &kernel::COTIND);
    EXPECT_EQ(upper.MARKER, &kernel::MARKER);
    // The kernel's services: the diagram level traces the errors, and only the driver types of
    // this build are left empty.
    EXPECT_EQ(kernel::Services().GCALBY, &diagrams::GCALBY);
    // Each name left empty must begin with the driver prefix. Any other kernel service without a
    // routine fails here by name, even if the total were still 13.
    const std::vector<std::string> empty = kernel::EmptyKernelEntries();
    EXPECT_EQ(empty.size(), 13u);
    for (const std::string& name : empty) EXPECT_EQ(name.substr(0, 7), "DRIVER ") << name;
    // This start comes before the counter is set, so that the next one is a later start whichever
    // tests ran before in the process.
    EXPECT_EQ(DWINIT(), 0);
    kernel::Entry().callCounter = 41;
    EXPECT_EQ(DWINIT(), 0);  // a later start leaves the kernel as it is
    EXPECT_EQ(kernel::Entry().callCounter, 41);
}

}  // namespace
}  // namespace kalbro::graphics
