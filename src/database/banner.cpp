// Banner routine of the model database: name "DS", blank subtitle, version, blank update and
// remarks, and the version date DD-MMM-YYYY from the build date.
#include "database/model_database.h"
#include "support/messages/module_banners.h"

namespace kalbro::database {

void VERSION_DS(std::span<char> name, std::span<char> subtitle, std::span<char> version, std::span<char> update,
                std::span<char> remarks, std::span<char> date) {
    support::BannerFill("DS", " ", "4.1-02", __DATE__, name, subtitle, version, update, remarks, date);
}

}  // namespace kalbro::database
