/*
 * Gives each control under a window the name a screen reader should announce. The labels are read
 * first, building a map from each buddy widget to its cleaned label text. Then every descendant is
 * walked: windows take their title, check and radio buttons take their own text, and edit controls
 * take their buddy's label. Each of these falls back to its object name, and a name already set is
 * never replaced.
 */
#include "platform/widgets/accessibility.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace {

// The text a person reads on a label: without the mnemonic marker and the trailing colon.
QString labelText(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    // The loop strips repeated full-width (U+FF1A) and ASCII colons, so "名称：" becomes "名称".
    while (text.endsWith(QChar(0xFF1A)) || text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

bool isEditControl(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w)
           || qobject_cast<const QPlainTextEdit *>(w);
}

} // namespace

void NameControlsForAccessibility(QWidget *root)
{
    if (!root)
        return;
    // findChildren does not return root itself, so root is named here.
    if (root->isWindow() && root->accessibleName().isEmpty() && !root->windowTitle().isEmpty())
        root->setAccessibleName(root->windowTitle());

    QHash<const QWidget *, QString> buddyLabels;
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        // If two labels share a buddy, the first one that findChildren returns supplies the name.
        if (label->buddy() && !buddyLabels.contains(label->buddy()))
            buddyLabels.insert(label->buddy(), labelText(label->text()));
    }

    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (w->isWindow()) {
            if (w->accessibleName().isEmpty() && !w->windowTitle().isEmpty())
                w->setAccessibleName(w->windowTitle());
            continue;
        }
        // Any widget whose parent is an edit control is skipped. This includes the line edit
        // inside a combo box, so it does not take the label meant for the combo.
        if (!w->accessibleName().isEmpty() || isEditControl(w->parentWidget()))
            continue; // named already, or the inner line edit of a combo or spin box
        QString name;
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
            name = labelText(static_cast<QAbstractButton *>(w)->text());
        else if (isEditControl(w))
            name = buddyLabels.value(w);
        else
            continue;
        if (name.isEmpty())
            name = w->objectName();
        if (!name.isEmpty())
            w->setAccessibleName(name);
    }
}
