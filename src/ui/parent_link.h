// The link to a parent process. The transport of this platform never opens a connection, so the
// commands come from standard input; the settings read from the command line are kept, and the
// debug log named by NETDEBUG is written.
#pragma once

#include <cstdint>
#include <string>

namespace kalbro::ui {

struct ParentLinkState {
    std::int32_t netAddress = 0;
    std::string netAddressText;
    std::string parentNode;
    std::string debugFile;  // empty: no debug log
    bool connected = false;
};
ParentLinkState& ParentLink();
void ParentLinkReset();

// Reads PARENT-NETADDR and PARENT-NODE (line mode only) and marks the link wanted when both are
// given; with NETDEBUG the debug log is the address text followed by ".dbg".
void ParentLinkPrepare();
// Starts the link (the debug log is opened); the transport stays unconnected.
void ParentLinkStart();
// Sends the end event and closes the link.
void ParentLinkEnd();

}  // namespace kalbro::ui
