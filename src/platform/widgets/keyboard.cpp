#include "platform/widgets/keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

// Lives as a child of the control, so it goes with it.
class EnterKeyFilter : public QObject {
public:
    EnterKeyFilter(QWidget *control, std::function<void()> handler)
        : QObject(control), m_handler(std::move(handler))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Keep a default button or shortcut of the window from taking the key first.
            event->accept();
            return true;
        }
        if (m_handler)
            m_handler();
        return true;
    }

private:
    std::function<void()> m_handler;
};

// Sees the key presses that reach the window because the focused control ignored them.
class EnterPressesButton : public QObject {
public:
    explicit EnterPressesButton(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (!button || !m_window->isAncestorOf(button) || !button->isEnabled() || !button->isVisible())
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }

private:
    QWidget *m_window;
};

// Qt selects an edit's text when Tab brings the focus; focus moved by code (the Enter chains,
// a picker handing on to the next field) or returning with its window selects it as well.
class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Also when the window gets the focus back, as after a picker that closed.
        if (reason == Qt::OtherFocusReason || reason == Qt::ActiveWindowFocusReason) {
            if (auto *edit = qobject_cast<QLineEdit *>(watched))
                edit->selectAll();
        }
        return false;
    }
};

bool IsField(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w);
}

bool Editable(const QWidget *field)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return !edit->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(field))
        return !spin->isReadOnly();
    return field->focusPolicy() & Qt::TabFocus;
}

bool TakesInput(const QWidget *field)
{
    return field && field->isVisible() && field->isEnabled() && Editable(field);
}

} // namespace

void InstallSelectAllOnFocus()
{
    static QPointer<SelectAllOnFocus> installed;
    if (!installed && qApp) {
        installed = new SelectAllOnFocus(qApp);
        qApp->installEventFilter(installed);
    }
}

void OnEnterKey(QWidget *control, std::function<void()> handler)
{
    if (control)
        new EnterKeyFilter(control, std::move(handler));
}

void EnterPressesFocusedButtons(QWidget *window)
{
    if (window)
        new EnterPressesButton(window);
}

void EnterMovesFocus(QWidget *from, QWidget *to)
{
    QPointer<QWidget> target(to);
    OnEnterKey(from, [target] {
        if (target)
            target->setFocus(Qt::TabFocusReason);
    });
}

void EnterWalksFields(const QList<QWidget *> &fields, QAbstractButton *save)
{
    QList<QPointer<QWidget>> chain;
    for (QWidget *field : fields)
        chain << field;
    QPointer<QAbstractButton> button(save);
    for (int i = 0; i < chain.size(); ++i) {
        OnEnterKey(chain.at(i), [chain, button, i] {
            for (int next = i + 1; next < chain.size(); ++next) {
                if (TakesInput(chain.at(next))) {
                    chain.at(next)->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
            if (button && button->isEnabled())
                button->click();
        });
    }
}

void FocusFirstField(QWidget *area)
{
    if (!area)
        return;
    QWidget *firstFocusable = nullptr;
    for (QWidget *w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (!area->isAncestorOf(w))
            continue;
        // The area's window may not be on the screen yet (the start-up runs before it is).
        if (!w->isVisibleTo(area) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // The line edit inside an editable combo box is the combo box's.
        if (qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        if (IsField(w) && Editable(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (!firstFocusable)
            firstFocusable = w;
    }
    if (firstFocusable)
        firstFocusable->setFocus(Qt::OtherFocusReason);
}
