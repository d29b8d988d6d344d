#pragma once

#include "platform/widgets/progressrepaint.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QString>
#include <memory>

class QProgressDialog;

// How far a long step has come (rows written, bytes copied), in a small window over the
// program's window. The window opens only once the step has run about a second, so short work
// shows nothing, and closes with the object. It takes no clicks from the program (the step runs
// on regardless) and has no cancel button: the steps it serves cannot stop half-way cleanly.
// The bar is repainted only when the percentage it shows changes, at most about 20 times a
// second, so the step may report after every unit; a step that reports without moving the bar
// (one long statement ticking) still lets the window repaint every tenth of a second. While the window shows, no window of the
// program closes: the window system's events run as the bar moves, and closing the main window
// would take the database from under the step.
class WorkProgress {
public:
    explicit WorkProgress(const QString &label);
    ~WorkProgress();
    WorkProgress(const WorkProgress &) = delete;
    WorkProgress &operator=(const WorkProgress &) = delete;

    void show(qint64 done, qint64 total);

private:
    void open();

    QString m_label;
    QList<int> m_values;  // the shares reported, for the tests' seam
    bool m_waitCursor = false;
    QElapsedTimer m_running;
    QElapsedTimer m_sinceEvents;
    QPointer<QProgressDialog> m_dialog;
    std::unique_ptr<ProgressRepaint> m_repaint;
    std::unique_ptr<QObject> m_closeGuard;
};

// Lets the window system show what a long step has painted (a progress bar of the step's own
// window): a repaint alone reaches the screen only when the event loop runs. Clicks and keys wait
// until the step is done, and no window of the program closes meanwhile.
void ShowPaintedDuringStep();

// Tests see the window without waiting a second, and read what it showed.
namespace WorkProgressSeam {
struct Shown {
    QString label;
    int percent; // the bar's value (0 to 100) when the window closed
    bool operator==(const Shown &) const = default;
};
// The same window as the operator met it.
struct Window {
    QString title;     // its caption
    QString label;
    int percent;       // the bar's value when the window closed
    QList<int> values; // each share reported (0 to 100), in order: the steps the bar was given
    bool waitCursor;   // the hourglass showed when the window opened
};
// From now on the window opens at the first report, and each one is recorded when it closes.
void StartRecording();
void StopRecording();
QList<Shown> Recorded();
QList<Window> RecordedWindows();
} // namespace WorkProgressSeam
