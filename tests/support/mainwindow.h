#pragma once

#include <QString>
#include <functional>

class QDialog;

// What an operator does in the login dialog: types the number and the password and presses
// "确定". Hand it to MessageSeam::ExpectDialog; it returns the dialog's result.
std::function<int(QDialog *)> LoginAs(const QString &number, const QString &password);

// The program's long-lived windows (Formmain, Formdl, Formmmxg) made for one test, inside a
// TestAppFolder, with the message seam recording. start() runs the main window's start-up
// with the given login, as the program does when the window is first shown.
class MainWindowFixture {
public:
    MainWindowFixture();
    ~MainWindowFixture();

    // True when the login succeeded and the start-up ran.
    bool start(const QString &number, const QString &password);
    bool startAsSuperUser();
};
