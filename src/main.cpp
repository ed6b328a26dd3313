// kalbro: postprocessor for stochastic fatigue of welded shell and plate structures.
#include <string_view>

#include "support/message_buffer.h"
#include "support/message_issue.h"
#include "support/module_banners.h"
#include "support/program_start.h"
#include "ui/ui_services.h"

int main()
{
    namespace sup = kalbro::support;
    kalbro::ui::InstallUiServices();
    sup::MSGINI(6, 5, 2);
    sup::MSGDSU(2);
    char date[11];
    sup::BannerDate(__DATE__, date);
    int done = 0;
    sup::UTSTRT("KALBRO", "Postprocessor for stochastic fatigue ", "4.1-02", " ", " ",
                std::string_view(date, sizeof date), "SHORT", done);
    sup::UTSTOP("KALBRO");
    return 0;
}
