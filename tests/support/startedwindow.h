#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DbGrid;
class QDialog;
class TFormmain;
class TestAppFolder;
class MainWindowFixture;
class QWidget;

// A fresh application folder with the main window started by an operator's login (the super
// user unless told otherwise) and the message seam recording, for tests of one page's handlers.
class StartedWindow {
public:
    StartedWindow();
    ~StartedWindow();

    // Adds an operator with a hashed password, as the operators' page stores one.
    void addOperator(const QString &number, const QString &name, const QString &password,
                     const QString &restricted = QStringLiteral("否")) const;
    // Starts the window with this login; false when the login or the start-up failed.
    bool start(const QString &number, const QString &password);
    bool startAsSuperUser();
    // The windows closed and made anew, then started with this login, as the next run of the
    // program on the same folder.
    bool restart(const QString &number, const QString &password);

    // Makes the page current as a click on its tab does (its page action runs).
    void show(QWidget *page) const;

    TestAppFolder &app() const { return *m_app; }
    TFormmain *window() const;

private:
    std::unique_ptr<TestAppFolder> m_app;
    std::unique_ptr<MainWindowFixture> m_windows;
};

// The texts a grid column shows, row by row.
QStringList ColumnTexts(const DbGrid *grid, int column);

// A dialog handler for MessageSeam::ExpectDialog: fills the dialog (cast to its class by the
// caller) and presses its "确定" (BitBtn1). When the dialog stays open (its check refused the
// input) "取消" (BitBtn2) closes it, as an operator who gives up does.
namespace startedwindow_detail {
int ConfirmOrGiveUp(QDialog *dialog);
}

template <class Dialog>
std::function<int(QDialog *)> FillAndConfirm(std::function<void(Dialog *)> fill)
{
    return [fill](QDialog *dialog) {
        auto *typed = qobject_cast<Dialog *>(dialog);
        if (!typed)
            return 0;
        if (fill)
            fill(typed);
        return startedwindow_detail::ConfirmOrGiveUp(dialog);
    };
}

// The handler that presses "取消" at once.
std::function<int(QDialog *)> Cancel();

