/*
 * Passes the lookup straight on to EFCADR, so directory, record and status come back as that
 * routine sets them.
 */
#include "application/shell/settings/table_lookup.h"

#include "environment/definitions/tables/record_lookups.h"

namespace kalbro::application {

void KBCADR(std::string_view table, std::string_view key, std::int32_t& directory, std::int32_t& record,
            std::int32_t& status) {
    environment::EFCADR(table, key, directory, record, status);
}

}  // namespace kalbro::application
