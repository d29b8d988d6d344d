#pragma once

#include <QDialog>

class QFileSystemModel;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;

// The common frame of the two backup-folder choosers: a folder tree of the file system, the
// database files (*.mdb) of the chosen folder, "新建文件夹" and "确定&Y". A folder is only
// taken when a backup can be written into it.
class TFolderChooser : public QDialog {
    Q_OBJECT
public:
    QTreeView *DirectoryListBox1; // the folders; a double click opens one
    QListWidget *FileListBox1;    // the *.mdb files of the chosen folder, display only
    QLabel *Label1;
    QPushButton *BitBtn1;         // 新建文件夹
    QPushButton *BitBtn2;         // 确定&Y

    // The folder chosen in the tree.
    QString folder() const;
    // Chooses a folder in the tree and opens the tree down to it.
    void setFolder(const QString &folder);

    void BitBtn1Click();
    void BitBtn2Click();

protected:
    // messageCaption: the caption of the messages that refuse a folder.
    TFolderChooser(const QString &objectName, const QString &caption, const QString &messageCaption,
                   const QString &startFolder, QWidget *parent);
    // Hands the chosen folder on; the dialog closes afterwards.
    virtual void takeFolder(const QString &folder) = 0;

private:
    bool folderIsWritable(const QString &folder);
    void refreshFiles();

    QFileSystemModel *m_model;
    QString m_messageCaption;
};
