// The choice of graphics mode: a display is named and can be reached, then the application
// object is made. Qt ends the process when it cannot connect to a named display, so the probe
// connects to the display's socket itself first.
#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <string>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "ui/window/main_window.h"

namespace kalbro::ui::window {

namespace {

// An unset variable and an empty one both come back as an empty string, so callers only test
// empty().
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? std::string(v) : std::string();
}

// With abstractName the path is stored after a leading zero byte, which address already holds from
// its zero initialisation. The size test leaves room for that byte and a terminator; a longer path
// counts as not reachable.
bool ConnectUnix(const std::string& path, bool abstractName) {
    sockaddr_un address{};
    if (path.size() + 2 > sizeof(address.sun_path)) return false;
    address.sun_family = AF_UNIX;
    std::size_t offset = abstractName ? 1 : 0;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    // An abstract socket name is compared over the whole length given, so the length must stop at
    // the last character; zero padding would become part of the name and the connect would fail.
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0;
    ::close(fd);
    return ok;
}

bool ConnectTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool ok = false;
    // Tries the resolved addresses in turn until one accepts; a family for which no socket can be
    // made is passed over.
    for (addrinfo* a = found; a != nullptr && !ok; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0) continue;
        ok = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return ok;
}

// An X display ":N", "unix:N" or "host:N" (with an optional ".screen").
bool XDisplayReachable(const std::string& display) {
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = display.substr(0, colon);
    // For "localhost:10.0" the colon is at 9 and the dot at 12, which gives "10". Without a dot
    // the count is huge and substr stops at the end of the string.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + number;
        return ConnectUnix(path, false) || ConnectUnix(path, true);
    }
    // Display N listens on TCP port 6000 + N, so "localhost:10.0" is tried on port 6010.
    return ConnectTcp(host, 6000 + std::atoi(number.c_str()));
}

bool WaylandReachable(const std::string& display) {
    if (display.empty()) return false;
    // An absolute path is used as it stands; any other name is a socket inside XDG_RUNTIME_DIR.
    if (display.front() == '/') return ConnectUnix(display, false);
    const std::string runtime = Env("XDG_RUNTIME_DIR");
    return !runtime.empty() && ConnectUnix(runtime + "/" + display, false);
}

bool DisplayReachable() {
    const std::string platform = Env("QT_QPA_PLATFORM");
    if (!platform.empty()) {
        // Only the first platform of the list counts, without its options: "wayland;xcb" gives
        // "wayland".
        const std::string first = platform.substr(0, platform.find_first_of(":;"));
        if (first == "offscreen" || first == "minimal" || first == "vnc") return true;
        if (first == "xcb") return XDisplayReachable(Env("DISPLAY"));
        if (first.rfind("wayland", 0) == 0) return WaylandReachable(Env("WAYLAND_DISPLAY"));
        return false;
    }
    if (WaylandReachable(Env("WAYLAND_DISPLAY"))) return true;
    return XDisplayReachable(Env("DISPLAY"));
}

}  // namespace

bool WiOpenDisplay() {
    if (QApplication::instance() != nullptr) return true;
    if (!DisplayReachable()) return false;
    // QApplication keeps references to argc and argv, so they must live as long as it does; hence
    // the statics.
    static int argc = 1;
    static char name[] = "kalbro";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return true;
}

}  // namespace kalbro::ui::window
