#include "platform/widgets/messages.h"

#include "platform/widgets/accessibility.h"
#include "platform/widgets/captionwidth.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <deque>

namespace {

struct SeamState {
    bool recording = false;
    QList<MessageRecord> messages;
    std::deque<MsgResult> answers;
    std::deque<std::function<int(QDialog *)>> handlers;
};

SeamState &seam()
{
    static SeamState state;
    return state;
}

QMessageBox::Icon toQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Standard buttons, so that Qt's own translation labels them in the operator's language.
QMessageBox::StandardButtons toQtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

MsgResult firstAnswer(MsgButtons buttons)
{
    return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes
                                                                                : MsgResult::Ok;
}

// The answer a closed box (Esc, title-bar button) stands for.
MsgResult escapeAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgResult::Ok;
    case MsgButtons::YesNo:
        return MsgResult::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel:
        break;
    }
    return MsgResult::Cancel;
}

MsgResult fromQtButton(int button, MsgButtons buttons)
{
    switch (button) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        return escapeAnswer(buttons);
    }
}

QWidget *dialogParent()
{
    QWidget *w = QApplication::activeModalWidget();
    if (!w)
        w = QApplication::activeWindow();
    return w;
}

QString programTitle()
{
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? QStringLiteral("Quintara") : title;
}

// The box or, while a test records, its record and the scripted answer.
MsgResult showBox(const QString &text, const QString &caption, MsgButtons buttons, MsgIcon icon,
                  MsgResult defaultAnswer)
{
    SeamState &s = seam();
    if (s.recording) {
        s.messages.append(MessageRecord{caption, text, icon, buttons, defaultAnswer});
        // A plain message has nothing to answer and leaves the script to the questions.
        if (buttons == MsgButtons::Ok || s.answers.empty())
            return defaultAnswer;
        const MsgResult answer = s.answers.front();
        s.answers.pop_front();
        return answer;
    }
    // A box never goes out without a caption: an empty one shows the program's name.
    QMessageBox box(toQtIcon(icon), caption.isEmpty() ? programTitle() : caption, text, toQtButtons(buttons),
                    dialogParent());
    FitCaption(&box);
    if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel)
        box.setDefaultButton(defaultAnswer == MsgResult::No ? QMessageBox::No : QMessageBox::Yes);
    return fromQtButton(box.exec(), buttons);
}

} // namespace

MsgResult MessageBox(const QString &text, const QString &caption, MsgButtons buttons, MsgIcon icon)
{
    return showBox(text, caption, buttons, icon, firstAnswer(buttons));
}

void ShowMessage(const QString &text)
{
    MessageBox(text, programTitle(), MsgButtons::Ok, MsgIcon::None);
}

bool AskYesNo(const QString &text, const QString &caption, MsgResult defaultAnswer)
{
    return showBox(text, caption, MsgButtons::YesNo, MsgIcon::Question, defaultAnswer) == MsgResult::Yes;
}

int ExecModal(QDialog *dialog)
{
    if (!dialog)
        return QDialog::Rejected;
    // Every dialog reaches the screen through here, so every one is named for assistive
    // technology by the labels it shows, whoever built it.
    NameControlsForAccessibility(dialog);
    FitCaption(dialog);
    SeamState &s = seam();
    if (!s.recording)
        return dialog->exec();

    if (s.handlers.empty()) {
        // Nobody in the test expected this dialog: note it, so the test sees what was skipped.
        s.messages.append(MessageRecord{dialog->windowTitle(),
                                        QStringLiteral("[unexpected dialog %1]")
                                            .arg(dialog->objectName()),
                                        MsgIcon::None, MsgButtons::Ok, MsgResult::Ok});
        dialog->setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    // Taken off the queue before it runs, so a nested dialog gets the next handler.
    const std::function<int(QDialog *)> handler = std::move(s.handlers.front());
    s.handlers.pop_front();

    // Shown without a local event loop and without blocking other windows: the handler drives
    // the widgets directly, and may reach back into the window that opened the dialog.
    QPointer<QDialog> guard(dialog);
    const Qt::WindowModality modality = dialog->windowModality();
    dialog->setWindowModality(Qt::NonModal);
    dialog->setResult(0);
    dialog->show();
    const int result = handler(dialog);
    if (guard) {
        if (guard->isVisible())
            guard->done(result);
        guard->hide();
        guard->setWindowModality(modality);
    }
    return result;
}

namespace MessageSeam {

void StartRecording()
{
    SeamState &s = seam();
    s.recording = true;
    s.messages.clear();
    s.answers.clear();
    s.handlers.clear();
}

void StopRecording()
{
    SeamState &s = seam();
    s.recording = false;
    s.answers.clear();
    s.handlers.clear();
}

bool Recording()
{
    return seam().recording;
}

const QList<MessageRecord> &Messages()
{
    return seam().messages;
}

QStringList Texts()
{
    QStringList texts;
    for (const MessageRecord &m : seam().messages)
        texts << m.text;
    return texts;
}

void Clear()
{
    seam().messages.clear();
}

void ScriptAnswers(const QList<MsgResult> &answers)
{
    SeamState &s = seam();
    s.answers.assign(answers.cbegin(), answers.cend());
}

void ExpectDialog(std::function<int(QDialog *)> handler)
{
    seam().handlers.push_back(std::move(handler));
}

int PendingDialogs()
{
    return static_cast<int>(seam().handlers.size());
}

} // namespace MessageSeam
