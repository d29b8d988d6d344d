#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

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

// From now on prints (of Report::print and of the preview's 打印) go to a real PDF printer
// writing this file, through the real print dialog, which reaches the test as a modal dialog
// (MessageSeam::ExpectDialog); they are recorded as well. An empty name ends it.
void PrintToPdf(const QString &file);
QString PdfFile();

// The engine's side.
// Points a printer at the PDF file when one is set.
void PreparePrinter(QPrinter &printer);
void Add(const Record &record);
bool NextPrintAnswer();

} // namespace ReportSeam
