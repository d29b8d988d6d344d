#pragma once

#include "shell/folderchooser.h"

class QLineEdit;

// "确定路径": chooses the folder of a manual backup and writes it into the backup dialog's
// folder edit.
class Tqdljfm : public TFolderChooser {
    Q_OBJECT
public:
    Tqdljfm(QLineEdit *target, QWidget *parent = nullptr);

protected:
    void takeFolder(const QString &folder) override;

private:
    QLineEdit *m_target;
};
