/*
 * A folder chooser that starts at the edit's current text and writes the chosen folder back into
 * that edit.
 */
#include "shell/qdljfm.h"

#include <QLineEdit>

Tqdljfm::Tqdljfm(QLineEdit *target, QWidget *parent)
    : TFolderChooser(QStringLiteral("qdljfm"), QStringLiteral("确定路径"),
                     QStringLiteral("Teslin软件提示"), target->text(), parent),
      m_target(target)
{
}

void Tqdljfm::takeFolder(const QString &folder)
{
    m_target->setText(folder);
}
