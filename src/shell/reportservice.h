#pragma once

class Report;

// The main window's report component, the one every print goes through. The main window
// registers it when it is made and withdraws it when it goes; null while no main window exists.
void SetMainWindowReport(Report *report);
Report *MainWindowReport();
