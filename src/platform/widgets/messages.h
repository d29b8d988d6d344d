#pragma once

#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

// Message boxes, questions and modal dialogs all pass through here. In the program they show
// Qt dialogs; a test switches on recording, scripts the answers and acts on modal dialogs itself.
enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRecord {
    QString caption;
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
    MsgResult defaultAnswer; // the button Enter presses on the box
};

// A box with caption, text, buttons and icon; returns the button pressed.
MsgResult MessageBox(const QString &text, const QString &caption, MsgButtons buttons = MsgButtons::Ok,
                     MsgIcon icon = MsgIcon::None);
// A plain message under the program's title with an OK button.
void ShowMessage(const QString &text);
// A Yes/No question with the question icon; true for Yes. Enter answers `defaultAnswer`: a
// question whose Yes would do something the operator may not mean defaults to No.
bool AskYesNo(const QString &text, const QString &caption, MsgResult defaultAnswer = MsgResult::Yes);

// Runs a dialog modally and returns its result (QDialog::Accepted / Rejected or a done() code).
int ExecModal(QDialog *dialog);

// The test side of the seam.
namespace MessageSeam {
// From now on messages are recorded instead of shown, and modal dialogs go to the handlers.
void StartRecording();
void StopRecording();
bool Recording();
const QList<MessageRecord> &Messages();
QStringList Texts(); // the texts of the recorded messages, in order
void Clear();
// Answers for the next questions, in order; when none is scripted, a question gets its default
// answer (the first button's, Ok or Yes, unless the question defaults to No).
void ScriptAnswers(const QList<MsgResult> &answers);
// The next modal dialog is handed to this handler (which may press buttons, pick rows, ...); its
// return value is the dialog's result. Handlers are used in order; with none left, a modal
// dialog is rejected at once.
void ExpectDialog(std::function<int(QDialog *)> handler);
int PendingDialogs();
} // namespace MessageSeam
