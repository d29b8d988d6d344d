// The import buttons of the party and goods panels.
#include "masterdata/formdyzl.h"
#include "shell/guarded.h"
#include "masterdata/tabmasterdata.h"
#include "platform/widgets/messages.h"

void TTabMasterData::importDialog()
{
    TFormdyzl dialog(window());
    ExecModal(&dialog);
    // The goods are listed again whatever the dialog did.
    RunReportingDbErrors([this] { goods->reopenGoods(); });
}
