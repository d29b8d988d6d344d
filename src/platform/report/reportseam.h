#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Previews, prints and designs of reports pass through here. In the program they open the
// preview window, the print dialog and the designer; a test switches on recording and sees
// what would have been shown or printed, with the text of every prepared page.
namespace ReportSeam {

enum class Action { Preview, Print, Design };

struct Record {
    Action action;
    QString templateFile; // the file the report was last loaded from ("" when it never was)
    QStringList pages;    // preview and print: the text of each prepared page, one item a line
    bool printed = false; // print: the print dialog was accepted and the pages were printed
};

void StartRecording();
void StopRecording();
bool Recording();
const QList<Record> &Records();
void Clear();
// Answers of the next print dialogs, in order (true: OK, false: cancel). A dialog without a
// scripted answer is accepted.
void ScriptPrintDialogs(const QList<bool> &answers);

// The engine's side.
void Add(const Record &record);
bool NextPrintAnswer();

} // namespace ReportSeam
