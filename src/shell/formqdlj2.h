#pragma once

#include "shell/folderchooser.h"

class QLineEdit;

// "自动备份路径选择": chooses the folder of the automatic backup made when the program closes.
// The folder goes into the main window's folder edit and is stored in the settings at once.
class TFormqdlj2 : public TFolderChooser {
    Q_OBJECT
public:
    // target: the edit that shows the automatic-backup folder.
    TFormqdlj2(QLineEdit *target, QWidget *parent = nullptr);

protected:
    void takeFolder(const QString &folder) override;

private:
    QLineEdit *m_target;
};
