// The session of the application benchmarks: the start-up as the program entry makes it, a
// generated panel (20 000 shells unless said) in a temporary folder that becomes the working folder,
// new model files, the command routines called with the action texts of the dialogs, and the
// panel transferred once into a model that stays open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "interface_file/example_model.h"

namespace kalbro::application::bench {

// nx x 180 plate shells and 4 webs of 5 x nx shells: 200 nx four-node shells (nx = 100: 20 000);
// 4 headings x 25 frequencies: 100 load cases.
interface_file::PanelParameters BenchmarkPanel(int shells = 20000);

// The last messages of the session (they explain a failure), and forgetting them.
std::string LastMessages();
void ClearMessages();

// FILE OPEN and FILE TRANSFER (KBRESF) with the action text; its status.
int Command(std::string_view action);
// A new model file of the name, initiated as the Open dialog does; false when it failed.
bool NewModel(const std::string& name);
// The model file of the name initiated with the status ("New" or "Old") as the Open dialog does;
// false when it failed.
bool InitiateModel(const std::string& name, std::string_view status);

// Empty failure when the start-up went well.
struct Session {
    std::filesystem::path folder;
    std::string failure;
    int models = 0;
};
Session& TheSession();
// The stem of the generated panel of that many shells in the session's folder, written on first
// use with the kinds asked (kPanelVqn, kPanelVqu, kPanelVqf); empty when it failed.
std::string PanelStem(int shells, unsigned kinds);
// The folder of the session (empty before it is made), and its removal with the generated panel
// and its scratch files at the end of a run.
std::filesystem::path& RunFolder();
void RemoveRunFolder();

// The number of records of the table of a field, in the current directory (-1 without it).
std::int32_t Records(const char* field);
// Removes the files of a model from the session's folder.
void RemoveModel(const std::string& name);

// The panel of that many shells transferred into a model that stays open until a panel of another
// size is asked for. Empty when all went well, else what failed.
const std::string& TransferredModel(int shells = 20000);

}  // namespace kalbro::application::bench
