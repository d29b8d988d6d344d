#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

// Choosing file and folder names. In the program these show Qt's dialogs; a test switches on
// recording and scripts the names the "operator" picks. An empty result means cancelled.

// A name to save under. filter is in Qt's form ("Excel files (*.xls)"). defaultSuffix, when
// given, is appended to a name chosen without any suffix. confirmOverwrite lets the dialog ask
// before an existing file is chosen; without it the caller decides what to do with such a file.
QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter, const QString &defaultSuffix = QString(),
                       bool confirmOverwrite = false);
// An existing file to open.
QString ChooseOpenFile(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter);
// An existing folder.
QString ChooseFolder(QWidget *parent, const QString &caption, const QString &dir);

// The test side.
namespace FileDialogSeam {
struct Request {
    QString kind; // "save", "open" or "folder"
    QString caption;
    QString dir;
    QString filter;
};

// From now on the choosers record their request and answer from the script.
void StartRecording();
void StopRecording();
bool Recording();
// The names picked by the next choosers, in order; "" cancels. With none left a chooser cancels.
void ScriptAnswers(const QStringList &names);
const QList<Request> &Requests();
} // namespace FileDialogSeam
