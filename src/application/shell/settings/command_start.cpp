/*
 * Switches a command to directory 2 for the life of one object: the constructor checks, remembers
 * the caller's directory and switches, and the destructor switches back.
 */
#include "application/shell/settings/command_start.h"

#include <array>

#include "database/model_database.h"
#include "environment/definitions/tables/definition_helpers.h"
#include "support/messages/callback_messages.h"

namespace kalbro::application {

bool SuperelementDirectoryOpen() { return database::DirectoryOpen(database::ModelDatabaseUnit(), 2); }

SuperelementCommand::SuperelementCommand(std::string_view action, int& status) {
    status = 0;
    if (!SuperelementDirectoryOpen()) {
        support::KBCBMS(2, action, "");
        status = 1;
        return;
    }
    std::int32_t current = 0, st = 0;
    database::GETDIR(current);
    remembered_ = current;
    database::SETDIR(2, st);
    std::int32_t flag = 0;
    environment::EFCKSE(flag);
    if (flag != 0) status = 1;
}

SuperelementCommand::~SuperelementCommand() {
    // Still negative when the constructor left before switching. After a failed superelement check
    // it is set, so the directory is given back then too.
    if (remembered_ < 0) return;
    std::int32_t st = 0;
    database::SETDIR(remembered_, st);
}

}  // namespace kalbro::application
