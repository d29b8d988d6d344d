#include "shell/numerickeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

class NumericKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            for (const QChar c : text) {
                if (c.isPrint() && !FilterNumericKey(c))
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

bool FilterNumericKey(QChar key)
{
    const char16_t c = key.unicode();
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.' || c == 8;
}

void InstallNumericKeyFilter(QLineEdit *edit)
{
    edit->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit->installEventFilter(new NumericKeyFilter(edit));
}
