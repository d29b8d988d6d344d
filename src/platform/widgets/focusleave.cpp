#include "platform/widgets/focusleave.h"

#include <QFocusEvent>
#include <QWidget>

namespace {

// Lives as a child of the control, so it goes with it.
class FocusLeaveFilter : public QObject {
public:
    FocusLeaveFilter(QWidget *control, std::function<void()> handler)
        : QObject(control), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::FocusOut || !m_handler)
            return false;
        // A context menu or another window taking the focus for a while is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            m_handler();
        return false;
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void OnFocusLeave(QWidget *control, std::function<void()> handler)
{
    if (control)
        new FocusLeaveFilter(control, std::move(handler));
}
