#pragma once

class TestAppFolder;

// Copies the program's report templates (resources/report) into the test's application
// folder, where the program finds them: <app>/report/*.rmf.
void InstallReportTemplates(const TestAppFolder &app);
