#include "ui/session/parent_link.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <new>

#include "support/text_handling.h"
#include "support/messages/message_status.h"
#include "support/string_utilities.h"
#include "ui/arguments/command_line.h"
#include "ui/buffers/data_buffer.h"
#include "ui/session/environment_state.h"

namespace kalbro::ui {

// ---------------------------------------------------------------- records and transport

std::array<unsigned char, kRecordBytes> EncodeRecord(const EventRecord& record) {
    std::array<unsigned char, kRecordBytes> bytes{};
    auto put = [&](int at, std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(at + i)] = static_cast<unsigned char>(u >> (8 * i));
    };
    put(0, record.event);
    put(4, record.value);
    std::memcpy(bytes.data() + 8, record.key.data(), 32);
    bytes[8 + 31] = 0;
    return bytes;
}

EventRecord DecodeRecord(const unsigned char* bytes) {
    EventRecord r;
    auto get = [&](int at) {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
        return static_cast<std::int32_t>(u);
    };
    r.event = get(0);
    r.value = get(4);
    std::memcpy(r.key.data(), bytes + 8, 32);
    r.key[31] = '\0';  // a key is cut at byte 31 even when no zero byte came
    return r;
}

namespace {

void StubOpen(const std::string&, std::int32_t, std::int32_t& channel) { channel = 0; }
int StubSend(char, std::int32_t, const void*, int, int& moved) {
    moved = 0;
    return 0;
}
int StubReceive(char, std::int32_t, void*, int, int& moved) {
    moved = 0;
    return 0;
}
void StubClose(std::int32_t& identifier) { identifier = 0; }

}  // namespace

PrNetTransport PrNetStubTransport() { return PrNetTransport{&StubOpen, &StubSend, &StubReceive, &StubClose}; }

void PrNetSetTransport(const PrNetTransport& transport) { ParentLink().transport = transport; }

ParentLinkState::ParentLinkState() : transport(PrNetStubTransport()) {}

ParentLinkState& ParentLink() {
    static ParentLinkState state;
    return state;
}

void ParentLinkReset() {
    ParentLinkState& s = ParentLink();
    for (ProcessEntry& e : s.entries)
        if (e.debugFile != nullptr) std::fclose(e.debugFile);
    s.entries.clear();
    s.selected = -1;
    s.transport = PrNetStubTransport();
    s.input = nullptr;
}

ProcessEntry* PrTlkSelected() {
    ParentLinkState& s = ParentLink();
    if (s.selected < 0 || s.selected >= static_cast<int>(s.entries.size())) return nullptr;
    return &s.entries[static_cast<std::size_t>(s.selected)];
}

int PrTlkIsOpen() {
    ProcessEntry* e = PrTlkSelected();
    return e != nullptr && e->callIdent > 0 ? 1 : 0;
}

// ---------------------------------------------------------------- messages and log

namespace {

constexpr const char* kModule = "DATABUF PROCESS";

void Fail(const char* routine, const std::string& text, int status) {
    support::CuMsgPut(text.c_str());
    if (status == -99) {
        support::CuMsgPut("Out of memory in:");
        support::CuMsgAdd(1, routine);
    }
    support::CuStatusReport(kModule, routine, status, 2);
}

void Relay(const char* routine) {
    if (support::CuStatusIsBad() == 0) return;
    // Only failures of the data buffers are relayed, not the link's own.
    std::array<char, 24> module{};
    std::array<char, 24> setter{};
    support::MSGSTN(module, setter);
    const std::string owner(support::TrimBlankRight({module.data(), module.size()}));
    if (owner == kModule) return;
    int v = support::CuStatusValue();
    if (v == 200) return;
    if (v == -99) {
        Fail(routine, "", -99);
        return;
    }
    int relayed = v - 200;
    if (v == 101) {
        Fail(routine, "", -99);
        return;
    }
    support::CuStatusReport(kModule, routine, relayed, 2);
}

void Log(const std::string& line) {
    ProcessEntry* e = PrTlkSelected();
    if (e == nullptr || e->debugFile == nullptr) return;
    std::fprintf(e->debugFile, "%s\n", line.c_str());
    std::fflush(e->debugFile);
}

std::string Stamp() {
    char b[32];
    std::snprintf(b, sizeof b, "%10d ", static_cast<int>(static_cast<std::uint32_t>(std::time(nullptr))));
    return b;
}

void LogRecord(const char* direction, const EventRecord& r) {
    char b[200];
    if (r.key[0] == '\0')
        std::snprintf(b, sizeof b, "%8d with %8d values and no key", r.event, r.value);
    else
        std::snprintf(b, sizeof b, "%8d with %8d values and key \"%s\"", r.event, r.value, r.key.data());
    Log(Stamp() + direction + b);
}

void LogTransfer(const char* direction, int count, char kind) {
    char b[100];
    std::snprintf(b, sizeof b, "%8d values of type %c", count, kind);
    Log(Stamp() + direction + b);
}

int Send(char kind, const void* items, int count) {
    ProcessEntry* e = PrTlkSelected();
    if (e == nullptr || e->callIdent <= 0 || ParentLink().transport.send == nullptr) return 0;
    int moved = 0;
    ParentLink().transport.send(kind, e->callIdent, items, count, moved);
    return moved;
}

int Receive(char kind, void* room, int count) {
    ProcessEntry* e = PrTlkSelected();
    if (e == nullptr || e->callIdent <= 0 || ParentLink().transport.receive == nullptr) return 0;
    int moved = 0;
    ParentLink().transport.receive(kind, e->callIdent, room, count, moved);
    return moved;
}

bool SendAck(int event, std::int32_t value) {
    EventRecord r{event, value, {}};
    LogRecord("Sending:  ", r);
    auto bytes = EncodeRecord(r);
    return Send('b', bytes.data(), kRecordBytes) == kRecordBytes;
}

bool WaitAck(std::int32_t expected) {
    std::array<unsigned char, kRecordBytes> bytes{};
    int got = Receive('b', bytes.data(), kRecordBytes);
    if (got != kRecordBytes) return false;
    EventRecord r = DecodeRecord(bytes.data());
    LogRecord("Received: ", r);
    return r.event == kEventAck && r.value == expected;
}

bool SendHeader(int event, std::int32_t value, const char* key) {
    if (PrTlkIsOpen() == 0) return false;
    EventRecord r{event, value, {}};
    if (key != nullptr) std::strncpy(r.key.data(), key, 31);
    r.key[31] = '\0';
    LogRecord("Sending:  ", r);
    auto bytes = EncodeRecord(r);
    if (Send('b', bytes.data(), kRecordBytes) < kRecordBytes) return false;
    return WaitAck(0);
}

std::optional<EventRecord> ReceiveHeader() {
    if (PrTlkIsOpen() == 0) return std::nullopt;
    std::array<unsigned char, kRecordBytes> bytes{};
    int got = Receive('b', bytes.data(), kRecordBytes);
    EventRecord r = DecodeRecord(bytes.data());
    LogRecord("Received: ", r);
    if (got < kRecordBytes) {
        SendAck(kEventNak, 0);
        return std::nullopt;
    }
    if (!SendAck(kEventAck, 0)) return std::nullopt;
    return r;
}

std::string TypeText(int type) {
    auto t = BfTypeText(type);
    return t ? *t : std::string("???");
}

}  // namespace

// ---------------------------------------------------------------- entries and attributes

void PrTlkSet(const char* name) {
    if (name == nullptr) return;
    ParentLinkState& s = ParentLink();
    int found = -1;
    for (std::size_t i = 0; i < s.entries.size(); ++i)
        if (support::SameTextNoCase(s.entries[i].name, name)) found = static_cast<int>(i);
    if (found < 0) {
        try {
            ProcessEntry e;
            e.name = name;
            s.entries.push_back(std::move(e));
        } catch (const std::bad_alloc&) {
            Fail("PrTlkSet", std::string("Cannot create process:") + name, -99);
            return;
        }
        found = static_cast<int>(s.entries.size()) - 1;
    }
    s.selected = found;
    BfSelectBuffer(s.entries[static_cast<std::size_t>(found)].name);
    Relay("PrTlkSelect");
}

void PrTlkOpen() {
    ProcessEntry* e = PrTlkSelected();
    if (e == nullptr || e->netAddress <= 0) return;
    if (ParentLink().transport.open != nullptr) ParentLink().transport.open(e->parentNode, e->netAddress, e->callIdent);
    if (e->callIdent > 0) e->open = true;
}

void PrTlkClose() {
    ProcessEntry* e = PrTlkSelected();
    if (e == nullptr) {
        Fail("PrTlkClose", "Cannot close process, no process is selected", -4);
        return;
    }
    if (!e->open) {
        Fail("PrTlkClose", "Cannot close " + e->name + ", process is not open", -3);
        return;
    }
    auto close = ParentLink().transport.close;
    if (close != nullptr) close(e->callIdent);
    if (e->callIdent > 0) {
        Fail("PrTlkClose", "Cannot close " + e->name + ", connection to " + e->program + " will not close", -8);
        return;
    }
    if (close != nullptr && e->attentionIdent != 0) close(e->attentionIdent);
    if (close != nullptr && e->processIdent != 0) close(e->processIdent);
    e->open = false;
}

void PrTlkDelete(const char* name) {
    if (name == nullptr) return;
    ParentLinkState& s = ParentLink();
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        if (!support::SameTextNoCase(s.entries[i].name, name)) continue;
        if (s.entries[i].open) {
            Fail("PrTlkDelete", std::string("Cannot delete process ") + name + ", it has an open connection", -2);
            return;
        }
        if (s.entries[i].debugFile != nullptr) std::fclose(s.entries[i].debugFile);
        int index = static_cast<int>(i);
        s.entries.erase(s.entries.begin() + index);
        if (s.selected == index)
            s.selected = -1;
        else if (s.selected > index)
            --s.selected;
        return;
    }
    Fail("PrTlkDelete", std::string("Cannot delete process ") + name + ", it does not exist", -1);
}

namespace {

int AttributeIndex(const char* const* names, int count, const char* typed) {
    for (int i = 0; i < count; ++i)
        if (support::CuAbbrevMatch(names[i], typed) != 0) return i;
    return -1;
}

}  // namespace

void PrTlkSetInt(const char* attribute, std::int32_t value) {
    static const char* const kNames[4] = {"NET-ADDRESS", "ATTENTION-IDENT", "PROCESS-IDENT", "CALL-IDENT"};
    if (attribute == nullptr) {
        Fail("PrTlkSetInt", "Illegal attribute type: NULL", -11);
        return;
    }
    ProcessEntry* e = PrTlkSelected();
    if (e == nullptr) {
        Fail("PrTlkSetInt", std::string("Cannot get integer attribute: ") + attribute + ", no process is selected", -4);
        return;
    }
    switch (AttributeIndex(kNames, 4, attribute)) {
        case 0:
            e->netAddress = value;
            break;
        case 1:
            e->attentionIdent = value;
            break;
        case 2:
            e->processIdent = value;
            break;
        case 3:
            e->callIdent = value;
            break;
        default:
            Fail("PrTlkSetInt", std::string("There is no integer attribute named: ") + attribute, -11);
    }
}

void PrTlkSetText(const char* attribute, const char* text) {
    static const char* const kNames[12] = {
        "PROGRAM",    "NODE",         "PARENT-NODE",        "USER",       "PASSWORD", "MODEL-PREFIX",
        "MODEL-NAME", "MODEL-STATUS", "COMMAND-INPUT-FILE", "DEBUG-FILE", "ARG-ADD",  "ARG-DELETE"};
    if (attribute == nullptr) {
        Fail("PrTlkSetText", "Illegal attribute type: NULL", -11);
        return;
    }
    ProcessEntry* e = PrTlkSelected();
    if (e == nullptr) {
        Fail("PrTlkSetText", std::string("Cannot set text attribute: ") + attribute + ", no process is selected", -4);
        return;
    }
    const std::string trimmed(support::TrimWhiteSpace(text != nullptr ? text : ""));
    switch (AttributeIndex(kNames, 12, attribute)) {
        case 0:
            e->program = trimmed;
            if (e->arguments.empty())
                e->arguments.push_back(trimmed);
            else
                e->arguments[0] = trimmed;
            break;
        case 1:
            e->node = trimmed;
            break;
        case 2:
            e->parentNode = trimmed;
            break;
        case 3:
            e->user = trimmed;
            break;
        case 4:
            e->password = trimmed;
            break;
        case 5:
            e->modelPrefix = trimmed;
            break;
        case 6:
            e->modelName = trimmed;
            break;
        case 7:
            e->modelStatus = trimmed;
            break;
        case 8:
            e->commandInputFile = trimmed;
            break;
        case 9:
            if (e->debugFile != nullptr) std::fclose(e->debugFile);
            e->debugFile = nullptr;
            e->debugPath = trimmed;
            if (!trimmed.empty()) e->debugFile = std::fopen(trimmed.c_str(), "w");
            break;
        case 10: {
            std::string t = text != nullptr ? text : "";
            bool present = false;
            for (const std::string& a : e->arguments)
                if (a == t) present = true;
            if (!present) e->arguments.push_back(t);
            break;
        }
        case 11: {
            std::string t = text != nullptr ? text : "";
            for (std::size_t i = 0; i < e->arguments.size(); ++i)
                if (e->arguments[i] == t) {
                    e->arguments.erase(e->arguments.begin() + static_cast<long>(i));
                    break;
                }
            break;
        }
        default:
            Fail("PrTlkSetText", std::string("There is no text attribute named: ") + attribute, -11);
    }
}

// ---------------------------------------------------------------- entries of the data buffer

void PrBufSendData(const char* key, int event) {
    if (key == nullptr || BfGetCount(key) < 1 || PrTlkIsOpen() == 0) return;
    const int type = event - 100;
    const int n = BfGetCount(key);
    const std::string owner = PrTlkSelected()->name;
    Log("PrBufSendData start");
    auto failed = [&] {
        Fail("PrBufSendData", "Failed to send " + TypeText(type) + " data with key: " + key + " to " + owner, -9);
        Log("PrBufSendData error exit");
    };
    if (!SendHeader(event, n, key)) {
        failed();
        return;
    }
    bool ok = true;
    int count = 0;
    if (type == kBfInt || type == kBfIvc) {
        std::vector<std::int32_t> v;
        BfGetIvc(key, 0, 0, count, v);
        ok = count == n && support::CuStatusIsError() == 0;
        if (ok) {
            LogTransfer("Sending:  ", n, 'i');
            ok = Send('i', v.data(), n) == n && WaitAck(n);
        }
    } else if (type == kBfRea || type == kBfRvc) {
        std::vector<float> v;
        BfGetRvc(key, 0, 0, count, v);
        ok = count == n && support::CuStatusIsError() == 0;
        if (ok) {
            LogTransfer("Sending:  ", n, 'r');
            ok = Send('r', v.data(), n) == n && WaitAck(n);
        }
    } else if (type == kBfDbl || type == kBfDvc) {
        std::vector<double> v;
        BfGetDvc(key, 0, 0, count, v);
        ok = count == n && support::CuStatusIsError() == 0;
        if (ok) {
            LogTransfer("Sending:  ", n, 'd');
            ok = Send('d', v.data(), n) == n && WaitAck(n);
        }
    } else if (type == kBfTxt || type == kBfTvc) {
        std::vector<BfText> texts;
        if (type == kBfTxt) {
            BfText t;
            BfGetTxt(key, t);
            texts.push_back(t ? t : BfText{std::string()});
            count = 1;
        } else {
            BfGetTvc(key, 0, 0, count, texts);
        }
        ok = count == n && support::CuStatusIsError() == 0;
        for (std::size_t i = 0; ok && i < texts.size(); ++i) {
            const BfText& t = texts[i];
            std::int32_t bytes = t ? static_cast<std::int32_t>(t->size()) + 1 : 0;
            ok = SendHeader(kEventText, bytes, nullptr);
            if (ok && bytes > 0) {
                LogTransfer("Sending:  ", bytes, 'b');
                ok = Send('b', t->c_str(), bytes) == bytes && WaitAck(bytes);
            }
        }
    } else {
        ok = false;
    }
    if (!ok) {
        failed();
        return;
    }
    Log("PrBufSendData exit");
}

void PrBufReceiveData(const char* key, int event, std::int32_t count) {
    ProcessEntry* e = PrTlkSelected();
    if (e == nullptr || key == nullptr || count < 1) return;
    const int type = event - 100;
    const std::string owner = e->name;
    Log("PrBufReceiveData start");
    auto failed = [&] {
        Fail("PrBufReceiveData", "Failed to receive " + TypeText(type) + " data with key: " + key + " to " + owner,
             -10);
        Log("PrBufReceiveData exit");
    };
    const bool vectorType = type != kBfTxt && type != kBfTvc;
    if (count > (vectorType || type == kBfTvc ? kMaxAnnouncedValues : 1)) {
        // An announcement over the limit: nothing is allocated and nothing is put.
        failed();
        return;
    }
    auto receiveValues = [&](char kind, void* room) {
        int got = Receive(kind, room, count);
        LogTransfer("Received: ", got, kind);
        if (got != count) {
            SendAck(kEventNak, got);
            return false;
        }
        return SendAck(kEventAck, count);
    };
    // Receives one 109 record and its bytes.
    auto receiveText = [&](BfText& out) {
        auto r = ReceiveHeader();
        if (!r || r->event != kEventText) return false;
        if (r->value <= 0) {
            out.reset();
            return true;
        }
        if (r->value > kMaxAnnouncedTextBytes) return false;
        std::string bytes(static_cast<std::size_t>(r->value), '\0');
        int got = Receive('b', bytes.data(), r->value);
        LogTransfer("Received: ", got, 'b');
        if (got != r->value) {
            SendAck(kEventNak, got);
            return false;
        }
        if (!SendAck(kEventAck, r->value)) return false;
        bytes.resize(std::strlen(bytes.c_str()));
        out = bytes;
        return true;
    };
    try {
        if (type == kBfInt || type == kBfIvc) {
            std::vector<std::int32_t> v(static_cast<std::size_t>(count));
            if (!receiveValues('i', v.data())) return failed();
            if (type == kBfInt)
                BfPutInt(key, v[0]);
            else
                BfPutIvc(key, count, v);
        } else if (type == kBfRea || type == kBfRvc) {
            std::vector<float> v(static_cast<std::size_t>(count));
            if (!receiveValues('r', v.data())) return failed();
            if (type == kBfRea)
                BfPutRea(key, v[0]);
            else
                BfPutRvc(key, count, v);
        } else if (type == kBfDbl || type == kBfDvc) {
            std::vector<double> v(static_cast<std::size_t>(count));
            if (!receiveValues('d', v.data())) return failed();
            if (type == kBfDbl)
                BfPutDbl(key, v[0]);
            else
                BfPutDvc(key, count, v);
        } else if (type == kBfTxt) {
            BfText t;
            if (!receiveText(t)) return failed();
            BfPutTxt(key, t);
        } else if (type == kBfTvc) {
            std::vector<BfText> texts(static_cast<std::size_t>(count));
            for (BfText& t : texts)
                if (!receiveText(t)) return failed();
            BfPutTvc(key, count, texts);
        } else {
            return failed();
        }
    } catch (const std::bad_alloc&) {
        Fail("PrBufReceiveData",
             "Cannot allocate " + std::string(vectorType ? "vector" : "text") + " of " + std::to_string(count) +
                 " values",
             -99);
        return;
    }
    Log("PrBufReceiveData exit");
}

// ---------------------------------------------------------------- events and commands

int PrTlkSendEvent(int event, int withBuffer) {
    ProcessEntry* e = PrTlkSelected();
    if (e == nullptr) {
        Fail("PrTlkSendEvent", "Cannot send event: " + std::to_string(event) + ", no process is selected", -9);
        return 0;
    }
    Log("PrTlkSendEvent start");
    if (withBuffer != 0 && PrTlkIsOpen() != 0) {
        std::string_view key;
        int type = 0;
        std::vector<std::pair<std::string, int>> entries;
        for (bool more = BfFirstEntry(key, type); more; more = BfNextEntry(key, type))
            entries.emplace_back(std::string(key), type);
        for (const auto& [k, t] : entries) {
            if (support::CuStatusIsError() != 0) break;
            PrBufSendData(k.c_str(), 100 + t);
        }
    } else if (withBuffer != 0) {
        std::fflush(stdout);
        BfBufDump(nullptr, 0);
        Relay("PrTlkSendEvent");
    }
    if (support::CuStatusIsBad() != 0) {
        Log("PrTlkSendEvent error exit");
        return 0;
    }
    if (PrTlkIsOpen() == 0) {
        Log("PrTlkSendEvent exit, process not opened");
        return 0;
    }
    Log("PrTlkSendEvent continued");
    if (SendHeader(event, 0, nullptr)) {
        Log("PrTlkSendEvent exit");
        return 1;
    }
    Fail("PrTlkSendEvent", "Failed to send event: " + std::to_string(event) + " to " + e->name, -9);
    Log("PrTlkSendEvent error exit");
    return 0;
}

int PrTlkReceiveEvent(int wanted) {
    ProcessEntry* e = PrTlkSelected();
    if (e == nullptr) return kEventAny;
    Log("PrTlkReceiveEvent start");
    if (PrTlkIsOpen() == 0) {
        Log("PrTlkReceiveEvent exit, process not opened");
        return kEventAny;
    }
    int result = kEventAny;
    for (;;) {
        auto r = ReceiveHeader();
        if (!r) {
            Fail("PrTlkReceiveEvent", "Failed to receive event from " + e->name, -10);
            return kEventAny;
        }
        if (r->event >= 101 && r->event <= 108) {
            PrBufReceiveData(r->key.data(), r->event, r->value);
            continue;
        }
        if (wanted == kEventAny || r->event == wanted) {
            result = r->event;
            break;
        }
    }
    Relay("PrTlkReceiveEvent");
    Log("PrTlkReceiveEvent exit");
    return result;
}

std::optional<std::string> PrTlkReceiveCommand(const std::string& prompt) {
    if (PrTlkIsOpen() == 0) {
        std::fputs(prompt.c_str(), stdout);
        std::fflush(stdout);
        std::FILE* in = ParentLink().input != nullptr ? ParentLink().input : stdin;
        char* buffer = nullptr;
        std::size_t size = 0;
        ssize_t got = ::getline(&buffer, &size, in);
        std::string line = got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : std::string();
        std::free(buffer);
        return line;
    }
    Log("PrTlkReceiveCommand start");
    if (PrTlkReceiveEvent(kEventCommand) == kEventAny) return std::nullopt;
    BfText text;
    BfGetTxt("Commandtext", text);
    if (text) {
        Log("PrTlkReceiveCommand cmd: " + *text);
    } else {
        Fail("PrTlkReceiveCommand", "Failed to receive command text from " + PrTlkSelected()->name, -10);
    }
    Log("PrTlkReceiveCommand exit");
    if (!text) return std::nullopt;
    return *text;
}

// ---------------------------------------------------------------- the environment's link

void ParentLinkPrepare() {
    EnvironmentState& e = Environment();
    PrTlkSet("Parent");
    if (e.graphicsMode != 0) return;
    int status = 0;
    std::int32_t address = GetKnownArgInt("PARENT-NETADDR", status);
    if (status != 0) return;
    auto addressText = GetKnownArg("PARENT-NETADDR", status);
    if (status != 0 || !addressText) return;
    auto node = GetKnownArg("PARENT-NODE", status);
    if (status != 0 || !node) return;
    PrTlkSetInt("net-address", address);
    PrTlkSetText("parent-node", node->c_str());
    if (IsArgGiven("NETDEBUG") != 0) PrTlkSetText("debug-file", (*addressText + ".dbg").c_str());
    e.parentLinkWanted = 1;
}

void ParentLinkStart() {
    PrTlkSet("Parent");
    PrTlkOpen();
}

void ParentLinkEnd() {
    PrTlkSet("Parent");
    PrTlkSendEvent(kEventEnd, 0);
    if (PrTlkSelected() != nullptr && PrTlkSelected()->open) PrTlkClose();
    PrTlkDelete("Parent");
}

void ParentLinkCommandDone(const std::string& prompt, int stayInDialog) {
    PrTlkSet("Parent");
    BfPutTxt("Prompt", BfText{prompt});
    PrTlkSendEvent(stayInDialog != 0 ? 1 : 0, 1);
    BfClearBuffer();
}

}  // namespace kalbro::ui
