#include "platform/widgets/workprogress.h"

#include "platform/widgets/captionwidth.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QProgressBar>
#include <QProgressDialog>
#include <algorithm>

namespace {

constexpr int kOpenAfterMilliseconds = 1000;
// A step whose bar stands still (one long statement) still lets the window repaint this often.
constexpr int kEventsAtLeastEveryMilliseconds = 100;

// Refuses the closing of every window while a step runs under a progress window.
class CloseGuard : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
            return false;
        event->ignore();
        return true;
    }
};

bool g_recording = false;
QList<WorkProgressSeam::Window> g_recorded;

} // namespace

WorkProgress::WorkProgress(const QString &label) : m_label(label)
{
    m_running.start();
}

WorkProgress::~WorkProgress()
{
    if (!m_dialog)
        return;
    if (g_recording)
        g_recorded << WorkProgressSeam::Window{m_dialog->windowTitle(), m_dialog->labelText(), m_dialog->value(),
                                               m_values, m_waitCursor};
    delete m_dialog;
}

void WorkProgress::show(qint64 done, qint64 total)
{
    if (!m_dialog) {
        // A program without windows (the database tool) has nowhere to show it.
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        if (!g_recording && m_running.elapsed() < kOpenAfterMilliseconds)
            return;
        open();
    }
    const int percent = total > 0 ? int(std::clamp<qint64>(done, 0, total) * 100 / total) : 0;
    if (g_recording && (m_values.isEmpty() || m_values.last() != percent))
        m_values << percent;
    const int before = m_dialog->value();
    m_repaint->show(percent, 100);
    // The step keeps the event loop from running: the window is painted (and, when it has just
    // opened, mapped and exposed) only here, when the bar has moved or has stood still a while
    // (another window moved over it is repainted then too).
    if (m_dialog->value() != before || m_sinceEvents.elapsed() >= kEventsAtLeastEveryMilliseconds) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_sinceEvents.start();
    }
}

void WorkProgress::open()
{
    // Over the window the operator works in, or on its own at start-up.
    m_dialog = new QProgressDialog(m_label, QString(), 0, 100, QApplication::activeWindow(),
                                   Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    m_dialog->setObjectName(QStringLiteral("WorkProgress"));
    m_dialog->setWindowTitle(m_dialog->parentWidget() ? m_dialog->parentWidget()->window()->windowTitle()
                                                      : QApplication::applicationDisplayName());
    // The caption names the window the step runs for: the bar's window is narrow, and a
    // narrow title bar would cut it.
    FitCaption(m_dialog);
    m_dialog->setCancelButton(nullptr);
    m_dialog->setAutoReset(false);
    m_dialog->setAutoClose(false);
    m_dialog->setMinimumDuration(0);
    m_dialog->setWindowModality(Qt::NonModal);
    auto *bar = new QProgressBar(m_dialog);
    m_dialog->setBar(bar);
    m_dialog->setRange(0, 100);
    m_dialog->setValue(0);
    const QCursor *cursor = QGuiApplication::overrideCursor();
    m_waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
    m_dialog->show();
    m_repaint = std::make_unique<ProgressRepaint>(bar);
    m_closeGuard = std::make_unique<CloseGuard>();
    QCoreApplication::instance()->installEventFilter(m_closeGuard.get());
    // Clicks and keys wait until the step is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sinceEvents.start();
}

void ShowPaintedDuringStep()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    CloseGuard guard;
    QCoreApplication::instance()->installEventFilter(&guard);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeEventFilter(&guard);
}

namespace WorkProgressSeam {
void StartRecording()
{
    g_recording = true;
    g_recorded.clear();
}
void StopRecording()
{
    g_recording = false;
    g_recorded.clear();
}
QList<Shown> Recorded()
{
    QList<Shown> shown;
    for (const Window &window : g_recorded)
        shown << Shown{window.label, window.percent};
    return shown;
}
QList<Window> RecordedWindows()
{
    return g_recorded;
}
} // namespace WorkProgressSeam
