#include "app/programmain.h"

#include "app/formmain.h"
#include "platform/system/folderlock.h"
#include "platform/widgets/keyboard.h"
#include "shell/databaseinuse.h"
#include "shell/datamod.h"
#include "shell/formdl.h"
#include "shell/formmmxg.h"
#include "shell/global.h"
#include "shell/programlook.h"

#include <QApplication>

int ProgramMain(int argc, char *argv[])
{
    SetProgramLocaleEnvironment();
    QApplication app(argc, argv);
    // The title and the look come first: even the refusal below reads as the program's.
    QApplication::setApplicationDisplayName(QStringLiteral("Quintara"));
    ApplyProgramLook(app);
    // A second copy on the same database ends here, before it reads or writes anything.
    FolderLock databaseFolder;
    if (!ClaimDatabaseFolder(databaseFolder))
        return 1;
    GlobalSettings = new TGlobal();
    InstallSelectAllOnFocus();

    // The long-lived windows and the data module, in this order; the main window's grids
    // find their data sources once the data module exists.
    Formmain = new TFormmain();
    DemoDM = new TDemoDM();
    Formmain->BindDataModule();
    Formmmxg = new TFormmmxg();
    Formdl = new TFormdl();

    // Showing the main window starts the login and the start-up.
    Formmain->show();
    const int result = QApplication::exec();

    delete Formdl;
    Formdl = nullptr;
    delete Formmmxg;
    Formmmxg = nullptr;
    delete Formmain;
    Formmain = nullptr;
    delete DemoDM;
    DemoDM = nullptr;
    delete GlobalSettings; // writes every key back
    GlobalSettings = nullptr;
    ResetLoginState();
    return result;
}
