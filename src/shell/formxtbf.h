#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "数据备份与恢复": copies the database file into a backup folder, and (for the super user
// alone) puts a backed-up file back in place of the live database.
class TFormxtbf : public QDialog {
    Q_OBJECT
public:
    explicit TFormxtbf(QWidget *parent = nullptr);

signals:
    // A restore replaced the whole database file (the connection is open on it again).
    void databaseReplaced();

public:

    QRadioButton *RadioButton1; // 备份到系统默认路径
    QRadioButton *RadioButton2; // 备份到指定路径
    QLabel *Label1;
    QLineEdit *Edit1;           // the backup folder
    QPushButton *BitBtn4;       // "...": the folder chooser
    QRadioButton *rb3;          // 数据恢复时需选择的源数据路径
    QLineEdit *Edit2;           // the file to restore from
    QPushButton *BitBtn5;       // "...": picks the file to restore from
    QLabel *Label2;
    QPushButton *spb1;          // 备份
    QPushButton *spb2;          // 恢复, for the super user only
    QPushButton *spSkinButton3; // 返回
    QPushButton *BitBtn1;       // hidden: the backup
    QPushButton *BitBtn2;       // hidden: the restore
    QPushButton *BitBtn3;       // hidden: close

    void RadioButton1Click();
    void RadioButton2Click();
    void rb3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
};
