// Dates, times and host information.
#include "support/messages/dates_host.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <string>

#include "support/text_handling.h"
#include "support/messages/configuration_lines.h"

namespace kalbro::support {

namespace {

std::optional<std::time_t>& FixedClock() {
    static std::optional<std::time_t> clock;
    return clock;
}

std::tm Now() {
    const std::time_t t = FixedClock() ? *FixedClock() : std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    return tm;
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

// Reads an unsigned number of the characters (blanks ignored); false when none or not digits.
bool ReadNumber(std::string_view s, int& value) {
    value = 0;
    bool any = false;
    for (char c : s) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        any = true;
    }
    return any;
}

// The text cut at its first blank after position `after` (1-based), then trimmed.
std::string_view CutAtBlank(std::string_view s, std::size_t after) {
    if (s.size() > after) {
        const auto blank = s.find(' ', after);
        if (blank != std::string_view::npos) s = s.substr(0, blank);
    }
    return TrimBlankRight(s);
}

int MonthOf(std::string_view letters) {
    for (int k = 1; k <= 12; ++k)
        if (kMonthTable.substr(static_cast<std::size_t>(3 * k - 3), 3) == letters) return k;
    return 0;
}

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
    int form = 0;  // 1 YYYYMMDD, 2 DD-MMM-YYYY
};

// Reads a date of UTDATC; false for a length other than 8 or 11 or unreadable digits.
bool ReadDate(std::string_view text, Date& date) {
    const std::string upper = Upper(text.substr(0, std::min<std::size_t>(text.size(), 11)));
    const std::string_view s = CutAtBlank(upper, 2);
    if (s.size() == 11) {
        date.form = 2;
        date.month = MonthOf(s.substr(3, 3));
        return ReadNumber(s.substr(0, 2), date.day) && ReadNumber(s.substr(7, 4), date.year);
    }
    if (s.size() == 8) {
        date.form = 1;
        return ReadNumber(s.substr(0, 4), date.year) && ReadNumber(s.substr(4, 2), date.month) &&
               ReadNumber(s.substr(6, 2), date.day);
    }
    return false;
}

bool DateValid(const Date& d) { return d.day >= 1 && d.day <= 31 && d.month >= 1 && d.month <= 12; }

// Kept host facts; empty until first read.
struct HostFacts {
    std::optional<std::string> computer;
    std::optional<std::string> processor;
    std::optional<std::string> os;
    std::optional<std::string> user;
    std::optional<int> adapter;
    // The host information block.
    bool read = false;
    std::string installation;
    int hostNumber = -9999;
    int letterCase = 0;
};
HostFacts g_host;

std::optional<std::chrono::steady_clock::time_point> g_elapsedStart;

}  // namespace

int DayNumber(int year, int month, int day) {
    return day + (275 * month) / 9 + 367 * year - (7 * (year + (month + 9) / 12)) / 4 + 1721014;
}

void SetFixedClock(std::optional<std::time_t> time) { FixedClock() = time; }

void UTDATE(std::span<char> text) {
    PadBlankInto(text, "");
    if (text.size() < 11) return;
    const std::tm tm = Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d-%.3s-%04d", tm.tm_mday, kMonthTable.data() + 3 * tm.tm_mon, tm.tm_year + 1900);
    PadBlankInto(text, buf);
}

void UTTIME(std::span<char> text) {
    const std::tm tm = Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    PadBlankInto(text, buf);
}

void UTDAT8(std::span<char> text) {
    const std::tm tm = Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    PadBlankInto(text, buf);
}

void UTDATC(std::string_view option, std::string_view date1, std::string_view date2, int& result,
            std::span<char> output) {
    const std::string word(TrimBlankRight(Upper(option.substr(0, std::min<std::size_t>(option.size(), 20)))));
    Date first;
    if (!ReadDate(date1, first) || !DateValid(first)) {
        result = -1;
        return;
    }
    const int day1 = DayNumber(first.year, first.month, first.day);
    if (word == "FORMAT") {
        result = first.form;
    } else if (word == "LONG") {
        PadBlankInto(output, "");
        if (output.size() <= 10) {
            result = -1;
            return;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d-%.3s-%04d", first.day, kMonthTable.data() + 3 * (first.month - 1),
                      first.year);
        PadBlankInto(output, buf);
        result = 0;
    } else if (word == "SHORT") {
        if (output.size() <= 7) {
            result = -1;
            return;
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", first.year, first.month, first.day);
        PadBlankInto(output, buf);
        result = 0;
    } else if (word == "DIF") {
        Date second;
        if (!ReadDate(date2, second) || !DateValid(second)) {
            result = -1;
            return;
        }
        result = day1 - DayNumber(second.year, second.month, second.day);
    } else if (word == "JULIAN") {
        result = day1;
    } else {
        result = -1;
    }
}

void UTDFMT(std::string_view input, std::span<char> output) {
    const std::string upper = Upper(input);
    const std::string_view s = CutAtBlank(upper, 1);
    if (s.size() < 2) return;
    char buf[32];
    int y = 0;
    int m = 0;
    int d = 0;
    switch (s.size()) {
        case 6:
        case 8: {
            const std::size_t yl = s.size() == 6 ? 2 : 4;
            if (output.size() < (s.size() == 6 ? 9u : 11u)) return;
            if (!ReadNumber(s.substr(0, yl), y) || !ReadNumber(s.substr(yl, 2), m) ||
                !ReadNumber(s.substr(yl + 2, 2), d) || m < 1 || m > 12)
                return;
            std::snprintf(buf, sizeof buf, "%02d-%.3s-%0*d", d, kMonthTable.data() + 3 * (m - 1), static_cast<int>(yl),
                          y);
            break;
        }
        case 9:
        case 11: {
            const std::size_t yl = s.size() == 9 ? 2 : 4;
            if (output.size() < (s.size() == 9 ? 6u : 8u)) return;
            std::string day(s.substr(0, 2));
            if (day[0] == ' ') day[0] = '0';
            m = MonthOf(s.substr(3, 3));
            if (m == 0 || !ReadNumber(day, d) || !ReadNumber(s.substr(7, yl), y)) return;
            std::snprintf(buf, sizeof buf, "%0*d%02d%02d", static_cast<int>(yl), y, m, d);
            break;
        }
        default:
            return;
    }
    PadBlankInto(output, buf);
}

void UTCPUT(int& time) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const long long hundredths = (static_cast<long long>(usage.ru_utime.tv_sec) + usage.ru_stime.tv_sec) * 100 +
                                 (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 10000;
    time = static_cast<int>(hundredths - time);
}

void CuElapsed(int& time) {
    const auto now = std::chrono::steady_clock::now();
    if (!g_elapsedStart) g_elapsedStart = now;
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(now - *g_elapsedStart).count();
    time = static_cast<int>(seconds * 100 - time);
}

void CuComputerName(std::span<char> text, int& length) {
    const int room = std::clamp(length, 0, static_cast<int>(text.size()));
    char name[256] = {};
    std::string value;
    if (::gethostname(name, sizeof name - 1) == 0) value = name;
    value.resize(std::min<std::size_t>(value.size(), std::min(room, 50)));
    PadBlankInto(text.first(static_cast<std::size_t>(room)), value);
    length = static_cast<int>(value.size());
}

void CuProcessorType(std::span<char> text, int& length) {
    const int room = std::clamp(length, 0, static_cast<int>(text.size()));
    utsname u{};
    int number = 0;
    if (::uname(&u) == 0) {
        const std::string_view machine(u.machine);
        if (machine == "x86_64") {
            number = 8664;
        } else {
            std::string digits;
            for (char c : machine)
                if (c >= '0' && c <= '9') digits += c;
            if (!digits.empty() && digits.size() < 9) number = std::atoi(digits.c_str());
        }
    }
    std::string value = std::to_string(number);
    value.resize(std::min<std::size_t>(value.size(), static_cast<std::size_t>(room)));
    PadBlankInto(text.first(static_cast<std::size_t>(room)), value);
    length = static_cast<int>(value.size());
}

void CuOsVersion(std::span<char> text, int& length) {
    const int room = std::clamp(length, 0, static_cast<int>(text.size()));
    std::string value;
    utsname u{};
    if (::uname(&u) == 0) {
        unsigned major = 0;
        unsigned minor = 0;
        unsigned patch = 0;
        std::sscanf(u.release, "%u.%u.%u", &major, &minor, &patch);
        char buf[64];
        std::snprintf(buf, sizeof buf, "Linux %u.%u [%u]", major, minor, patch);
        value = buf;
    }
    value.resize(std::min<std::size_t>(value.size(), static_cast<std::size_t>(room)));
    PadBlankInto(text.first(static_cast<std::size_t>(room)), value);
    length = static_cast<int>(value.size());
}

void CuUserName(std::span<char> text, int& length) {
    const int room = std::clamp(length, 0, static_cast<int>(text.size()));
    std::string value;
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) value = pw->pw_name;
    if (value.empty())
        if (const char* u = std::getenv("USER")) value = u;
    value.resize(std::min<std::size_t>(value.size(), static_cast<std::size_t>(room)));
    PadBlankInto(text.first(static_cast<std::size_t>(room)), value);
    length = static_cast<int>(value.size());
}

void CuAdapterNumber(int& number, std::span<const int>) {
    number = 0;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return;
    std::map<std::string, unsigned> found;  // by interface name
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_PACKET) continue;
        if (a->ifa_flags & IFF_LOOPBACK) continue;
        const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
        if (ll->sll_halen < 6) continue;
        const unsigned char* b = ll->sll_addr;
        if (std::all_of(b, b + 6, [](unsigned char c) { return c == 0; })) continue;
        const unsigned upper = static_cast<unsigned>(b[2]) | (static_cast<unsigned>(b[3]) << 8);
        const unsigned lower = static_cast<unsigned>(b[4]) | (static_cast<unsigned>(b[5]) << 8);
        found.emplace(a->ifa_name, ((upper << 16) | lower) & 0x7fffffffu);
    }
    ::freeifaddrs(list);
    if (!found.empty()) number = static_cast<int>(found.begin()->second);
}

void UTUSER(std::span<char> text) {
    if (!g_host.user) {
        char buf[20];
        int length = 20;
        CuUserName(buf, length);
        g_host.user = std::string(buf, static_cast<std::size_t>(length));
    }
    PadBlankInto(text, *g_host.user);
}

void UTCOMP(std::span<char> text) {
    if (!g_host.computer) {
        char buf[80];
        int length = 80;
        CuComputerName(buf, length);
        g_host.computer = std::string(buf, static_cast<std::size_t>(length));
    }
    PadBlankInto(text, *g_host.computer);
}

void UTPROC(std::span<char> text) {
    if (!g_host.processor) {
        char buf[80];
        int length = 80;
        CuProcessorType(buf, length);
        g_host.processor = std::string(buf, static_cast<std::size_t>(length));
    }
    PadBlankInto(text, *g_host.processor);
}

void UTOSVS(std::span<char> text) {
    if (!g_host.os) {
        char buf[80];
        int length = 80;
        CuOsVersion(buf, length);
        g_host.os = std::string(buf, static_cast<std::size_t>(length));
    }
    PadBlankInto(text, *g_host.os);
}

void UTADPT(int& number) {
    if (!g_host.adapter) {
        int n = 0;
        const int list[] = {-1};
        CuAdapterNumber(n, list);
        n = n == INT32_MIN ? 0 : std::abs(n);
        if (n == 0) {
            char date[8];
            UTDAT8(date);
            ReadNumber(std::string_view(date, 8), n);
        }
        g_host.adapter = n;
    }
    number = *g_host.adapter;
}

int UTLCAS() {
    char value[50];
    int count = 0;
    UTCFGL("GET", "LETTER-CASE", value, 50, 1, count);
    return TrimBlankRight(std::string_view(value, 50)) == "UPPER" ? -1 : 0;
}

void UTHOST(std::span<char> installation, std::span<char> processor, std::span<char> osText, int& hostNumber,
            int& letterCase) {
    if (!g_host.read) {
        char inst[50];
        int count = 0;
        UTCFGL("GET", "INSTALLATION", inst, 50, 1, count);
        std::string text(TrimBlankRight(std::string_view(inst, 50)));
        char computer[80];
        UTCOMP(computer);
        if (text.size() + 1 < 50) {
            text += ' ';
            text += TrimBlankRight(std::string_view(computer, 80));
        }
        text.resize(std::min<std::size_t>(text.size(), 50));
        g_host.installation = text;
        UTADPT(g_host.hostNumber);
        g_host.letterCase = UTLCAS();
        g_host.read = true;
    }
    char proc[80];
    char os[80];
    UTPROC(proc);
    UTOSVS(os);
    PadBlankInto(installation, g_host.installation);
    PadBlankInto(processor, TrimBlankRight(std::string_view(proc, 50)));
    PadBlankInto(osText, TrimBlankRight(std::string_view(os, 50)));
    hostNumber = g_host.hostNumber;
    letterCase = g_host.letterCase;
}

void HostInformationReset() { g_host = HostFacts{}; }

}  // namespace kalbro::support
