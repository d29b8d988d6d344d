/*
 * Makes the settings and data module, reports a failed database connection, then deletes both in
 * reverse order and resets the login state.
 */
#include "shell/programmain.h"

#include "shell/datamod.h"
#include "shell/global.h"

#include <QApplication>
#include <QMessageBox>

int ProgramMain(int argc, char *argv[])
{
    QApplication app(argc, argv);
    GlobalSettings = new TGlobal();
    QApplication::setApplicationDisplayName(QStringLiteral("Quintara"));
    DemoDM = new TDemoDM();
    int rc = 0;
    // A connection that is not Ok shows an error box and makes the exit code 1.
    if (DemoDM->connect() != DbConnection::OpenResult::Ok) {
        QMessageBox::critical(nullptr, QStringLiteral("Quintara"), QStringLiteral("data error"));
        rc = 1;
    }
    delete DemoDM;
    delete GlobalSettings;
    GlobalSettings = nullptr;
    ResetLoginState();
    return rc;
}
