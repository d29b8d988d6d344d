/*
 * Builds the frame shared by the prompt dialogs: an empty content widget above a right-aligned
 * "确定"/"取消" pair. "确定" closes only after the optional accept check passes, while "取消" closes at
 * once. On the first non-spontaneous show it names the controls, centres the dialog and chains
 * Enter through the content's edits and combo boxes.
 */
#include "masterdata/confirmdialog.h"

#include "platform/widgets/accessibility.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/modalresult.h"
#include "platform/widgets/windowplacement.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

ConfirmDialog::ConfirmDialog(QWidget *owner, const QString &name, const QString &caption, Border border)
    : QDialog(owner)
{
    setObjectName(name);
    setWindowTitle(caption);
    m_content = new QWidget;
    BitBtn1 = NewButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = NewButton(QStringLiteral("BitBtn2"), QStringLiteral("取消"));
    // Enter presses "确定" by default; "取消" must not become the default when it gets the focus.
    BitBtn1->setDefault(true);
    BitBtn2->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_content, 1);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint, so a Dialog border cannot be
    // resized.
    if (border == Border::Dialog)
        layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        // With no check set, "确定" closes at once.
        if (!m_acceptCheck || m_acceptCheck())
            done(ModalResult::Yes);
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ModalResult::No); });
}

void ConfirmDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising; the setup
    // runs only for shows the program makes.
    if (event->spontaneous())
        return;
    // Subclasses have made their controls by now.
    NameControlsForAccessibility(this);
    CentreOnOwner(this);
    // The Enter chain is built only once, even if the dialog is shown again.
    if (!m_enterChained) {
        m_enterChained = true;
        // Enter walks the fields in their tab order and presses "确定" on the last one.
        QList<QWidget *> fields;
        // Follows the focus chain from the content widget until it wraps back to the content or
        // reaches the dialog. Only line edits and combo boxes inside the content are kept, each
        // once, so the list is in tab order.
        for (QWidget *w = m_content->nextInFocusChain(); w && w != m_content && w != this; w = w->nextInFocusChain()) {
            if (m_content->isAncestorOf(w) && (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
                && !fields.contains(w))
                fields << w;
        }
        EnterWalksFields(fields, BitBtn1);
    }
}
