// The link to a parent process: named process entries with their attributes, events and
// data-buffer entries sent and received as 40-byte records with acknowledgements, the next
// command read from the parent or from standard input, and the debug log of the traffic.
//
// The transport below the link is a table of routines. The production transport never opens a
// channel, so the link stays closed and commands come from standard input; tests install a
// loopback transport. Every count a peer announces is checked against a limit before anything
// is allocated. The PASSWORD attribute is only held: it never reaches the log or a message.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kalbro::ui {

// Largest number of values and largest text length + 1 a peer may announce.
inline constexpr std::int32_t kMaxAnnouncedValues = 1000000;
inline constexpr std::int32_t kMaxAnnouncedTextBytes = 1000000;

inline constexpr int kEventEnd = -1;
inline constexpr int kEventAck = 0;
inline constexpr int kEventNak = 1;
inline constexpr int kEventText = 109;
inline constexpr int kEventCommand = 201;
inline constexpr int kEventAny = 999;
inline constexpr int kRecordBytes = 40;

// The 40-byte record: event, value, zero-terminated key of at most 31 characters.
struct EventRecord {
    std::int32_t event = 0;
    std::int32_t value = 0;
    std::array<char, 32> key{};
};
std::array<unsigned char, kRecordBytes> EncodeRecord(const EventRecord& record);
EventRecord DecodeRecord(const unsigned char* bytes);

// Transport: kind "b" bytes, "i" 32-bit integers, "r" 32-bit floats, "d" 64-bit floats.
struct PrNetTransport {
    void (*open)(const std::string& node, std::int32_t address, std::int32_t& channel) = nullptr;
    int (*send)(char kind, std::int32_t channel, const void* items, int count, int& moved) = nullptr;
    int (*receive)(char kind, std::int32_t channel, void* room, int count, int& moved) = nullptr;
    void (*close)(std::int32_t& identifier) = nullptr;
};
// The production transport: no channel, nothing moved.
PrNetTransport PrNetStubTransport();
void PrNetSetTransport(const PrNetTransport& transport);

struct ProcessEntry {
    std::string name;
    std::string program, node, parentNode, user, password;
    std::vector<std::string> arguments;
    std::string modelPrefix, modelName, modelStatus;
    std::int32_t netAddress = 0;
    std::int32_t attentionIdent = 0;
    bool open = false;
    std::int32_t processIdent = 0;
    std::int32_t callIdent = 0;
    std::string debugPath;
    std::FILE* debugFile = nullptr;
    std::string commandInputFile;
};

struct ParentLinkState {
    std::vector<ProcessEntry> entries;  // creation order
    int selected = -1;
    PrNetTransport transport;
    std::FILE* input = nullptr;  // null: standard input
    ParentLinkState();
};
ParentLinkState& ParentLink();
void ParentLinkReset();

void PrTlkSet(const char* name);
void PrTlkOpen();
void PrTlkClose();
void PrTlkDelete(const char* name);
void PrTlkSetInt(const char* attribute, std::int32_t value);
void PrTlkSetText(const char* attribute, const char* text);
int PrTlkSendEvent(int event, int withBuffer);
int PrTlkReceiveEvent(int wanted);
// The next command; none when the parent link failed, an empty text at the end of input.
std::optional<std::string> PrTlkReceiveCommand(const std::string& prompt);
void PrBufSendData(const char* key, int event);
void PrBufReceiveData(const char* key, int event, std::int32_t count);
int PrTlkIsOpen();
ProcessEntry* PrTlkSelected();

// The environment's use of the link (entry "Parent").
void ParentLinkPrepare();
void ParentLinkStart();
void ParentLinkEnd();
// After each command: the prompt as TXT "Prompt" and the stay-in-dialog result as the event.
void ParentLinkCommandDone(const std::string& prompt, int stayInDialog);

}  // namespace kalbro::ui
