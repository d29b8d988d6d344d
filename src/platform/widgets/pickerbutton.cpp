#include "platform/widgets/pickerbutton.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

namespace {

// The button stands over the right end of the edit, as high as the edit.
QRect buttonGeometry(const QLineEdit *edit, const QPushButton *button)
{
    const QRect e = edit->geometry();
    const int width = std::max(e.height(), button->fontMetrics().horizontalAdvance(button->text()) + 10);
    return QRect(e.right() + 1 - width, e.top(), width, e.height());
}

} // namespace

PickerButton::PickerButton(QLineEdit *edit, const QString &objectName)
    : QPushButton(QStringLiteral(">>>"), edit->parentWidget()), m_edit(edit)
{
    setObjectName(objectName);
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    setGeometry(buttonGeometry(m_edit, this));
    m_edit->installEventFilter(this);
    installEventFilter(this);
}

bool PickerButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit) {
        switch (event->type()) {
        case QEvent::FocusIn:
            setGeometry(buttonGeometry(m_edit, this));
            show();
            raise();
            break;
        case QEvent::FocusOut:
            // The focus widget is already the new one while the old one hears of its loss.
            if (QApplication::focusWidget() != this)
                hide();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            setGeometry(buttonGeometry(m_edit, this));
            break;
        case QEvent::Hide:
            hide();
            break;
        default:
            break;
        }
        return false;
    }
    if (watched == this) {
        switch (event->type()) {
        case QEvent::FocusOut:
            if (QApplication::focusWidget() != m_edit)
                hide();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease: {
            // Let the click handlers run first: the picker usually moves the focus on (then the
            // button goes) or back into the edit (then it stays).
            const bool handled = QPushButton::event(event);
            if (!m_edit->hasFocus())
                hide();
            return handled;
        }
        default:
            break;
        }
    }
    return QPushButton::eventFilter(watched, event);
}
