/*
 * Chooses save, open and folder names, either through Qt's file dialogs or, while a test is
 * recording, from a script of answers. One process-wide SeamState holds the recording switch, a
 * queue of scripted answers and the list of requests made. Each chooser checks recording first.
 * When it is on, the chooser appends its request and takes the next answer, and an empty queue
 * means cancel. The save chooser adds the default suffix on both paths, so a test sees the same
 * name the program would use.
 */
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/windowplacement.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QFileInfo>
#include <deque>

namespace {

// Answers are taken from the front of the queue; requests only grow until StartRecording clears
// them.
struct SeamState {
    bool recording = false;
    std::deque<QString> answers;
    QList<FileDialogSeam::Request> requests;
};

SeamState &seam()
{
    // A function-local static, built on first use and shared by every chooser.
    static SeamState state;
    return state;
}

QString scripted(const QString &kind, const QString &caption, const QString &dir, const QString &filter)
{
    SeamState &s = seam();
    // Every request is recorded, answered or not, so a test can check the caption and filter of a
    // chooser that cancelled.
    s.requests.append(FileDialogSeam::Request{kind, caption, dir, filter});
    if (s.answers.empty())
        return QString();
    const QString answer = s.answers.front();
    s.answers.pop_front();
    return answer;
}

// Done here rather than left to the dialog, so the program and the tests agree on the name.
QString withDefaultSuffix(const QString &name, const QString &suffix)
{
    // The name is returned unchanged when it is empty (cancelled), when no suffix is asked for, or
    // when it already has any suffix: "report" with "xls" gives "report.xls", but "report.txt"
    // stays as it is.
    if (name.isEmpty() || suffix.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + QLatin1Char('.') + suffix;
}

// Qt's own file dialog opens too narrow for the sizes, kinds and dates of its details list:
// it gets room for them, and each of those columns is as wide as its texts.
void FitToContents(QFileDialog *dialog)
{
    ResizeWithinScreen(dialog, QSize(860, 520));
    // When the dialog has no tree view, only its size changes.
    if (auto *details = dialog->findChild<QTreeView *>()) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        // The name column takes the spare width; the size, kind and date columns fit their texts.
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

} // namespace

QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &dir,
                       const QString &filter, const QString &defaultSuffix, bool confirmOverwrite)
{
    // Stays empty when the dialog is cancelled, and withDefaultSuffix leaves an empty name empty.
    QString name;
    if (seam().recording) {
        name = scripted(QStringLiteral("save"), caption, dir, filter);
    } else {
        QFileDialog dialog(parent, caption, dir, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(defaultSuffix);
        // The option is the inverse of the parameter, so the default of false lets an existing
        // file through without any question.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
        FitToContents(&dialog);
        if (dialog.exec() == QDialog::Accepted)
            name = dialog.selectedFiles().value(0);
    }
    return withDefaultSuffix(name, defaultSuffix);
}

QString ChooseOpenFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (seam().recording)
        return scripted(QStringLiteral("open"), caption, dir, filter);
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    FitToContents(&dialog);
    // value(0) gives an empty name if an accepted dialog has no selection.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString ChooseFolder(QWidget *parent, const QString &caption, const QString &dir)
{
    if (seam().recording)
        return scripted(QStringLiteral("folder"), caption, dir, QString());
    // The static helper returns an empty string when the dialog is cancelled.
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

namespace FileDialogSeam {

void StartRecording()
{
    SeamState &s = seam();
    s.recording = true;
    // Starting clears both the answers and the requests, so each test begins with an empty record.
    s.answers.clear();
    s.requests.clear();
}

void StopRecording()
{
    SeamState &s = seam();
    s.recording = false;
    // Requests survive stopping so a test can still inspect them; answers left unused are dropped.
    s.answers.clear();
}

bool Recording()
{
    return seam().recording;
}

void ScriptAnswers(const QStringList &names)
{
    SeamState &s = seam();
    // Replaces any answers still queued rather than adding to them.
    s.answers.assign(names.cbegin(), names.cend());
}

const QList<Request> &Requests()
{
    // A reference to the live list: it grows as choosers run and is emptied by the next
    // StartRecording.
    return seam().requests;
}

} // namespace FileDialogSeam
