#include "ui/parent_link.h"

#include <cstdio>

#include "ui/command_line.h"
#include "ui/program_entry.h"

namespace kalbro::ui {

ParentLinkState& ParentLink()
{
    static ParentLinkState state;
    return state;
}

void ParentLinkReset()
{
    ParentLink() = ParentLinkState{};
}

namespace {

void DebugLine(const std::string& text)
{
    const ParentLinkState& p = ParentLink();
    if (p.debugFile.empty()) return;
    std::FILE* f = std::fopen(p.debugFile.c_str(), "a");
    if (f == nullptr) return;
    std::fprintf(f, "%s\n", text.c_str());
    std::fclose(f);
}

}  // namespace

void ParentLinkPrepare()
{
    EnvironmentState& e = Environment();
    if (e.graphicsMode != 0) return;
    ParentLinkState& p = ParentLink();
    int status = 0;
    std::int32_t address = GetKnownArgInt("PARENT-NETADDR", status);
    if (status != 0) return;
    auto addressText = GetKnownArg("PARENT-NETADDR", status);
    if (status != 0 || !addressText) return;
    auto node = GetKnownArg("PARENT-NODE", status);
    if (status != 0 || !node) return;
    p.netAddress = address;
    p.netAddressText = *addressText;
    p.parentNode = *node;
    if (IsArgGiven("NETDEBUG") != 0) p.debugFile = *addressText + ".dbg";
    e.parentLinkWanted = 1;
}

void ParentLinkStart()
{
    ParentLinkState& p = ParentLink();
    if (!p.debugFile.empty()) {
        std::FILE* f = std::fopen(p.debugFile.c_str(), "w");
        if (f != nullptr) std::fclose(f);
    }
    DebugLine("Open connection Parent to node " + p.parentNode + " address " +
              p.netAddressText + ": no transport, input from standard input");
    p.connected = false;
}

void ParentLinkEnd()
{
    DebugLine("Close connection Parent");
}

}  // namespace kalbro::ui
