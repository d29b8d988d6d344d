#pragma once

#include <QObject>

class DbGrid;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class Query;
class TDemoDM;

// Customers and suppliers on the master-data page (GroupBox7): the kind switch, the entry
// panel Panel5 and the party grid DBGrid5 over qkh2, whose name cell is edited in place.
class MasterParties : public QObject {
    Q_OBJECT
public:
    // Builds the box; the page lays it out. The box owns this object.
    MasterParties();
    void bindDataSources(TDemoDM *dm);

    // "客户" when rbkh1 is checked, else "供应商": the kind the party panel lists and saves.
    QString partyKind() const;
    // qkh2 on the parties of the checked kind. Throws DbError.
    void reopenParties();

    QGroupBox *GroupBox7; // 客户信息设置
    QRadioButton *rbkh1; // 客户
    QRadioButton *rbkh2; // 供应商
    // The party entry panel.
    QWidget *Panel5;
    QLabel *Label28;
    QLineEdit *Edit18; // name
    QLabel *Label29;
    QLineEdit *Edit21; // pinyin initials
    QLabel *Label32;
    QLineEdit *Edit22; // phone
    QLabel *Label33;
    QLineEdit *Edit23; // address
    QPushButton *BitBtn21; // 保存
    QPushButton *BitBtn22; // 删除
    QPushButton *BitBtn26; // 导出Excel
    QPushButton *BitBtn46; // 导入数据
    QPushButton *BitBtn66; // 查询
    QPushButton *BitBtn67; // 修改
    QPushButton *BitBtn68; // 所有数据
    DbGrid *DBGrid5;

public slots:
    // The kind switch runs when its button becomes checked: the captions of the kind and the
    // grid on that kind.
    void rbkh1Click();
    void rbkh2Click();
    void Edit18Exit(); // a typed name fills in its initials
    void BitBtn21Click(); // save: a new party, or the phone and address of one of this kind
    void BitBtn22Click(); // delete the current party
    void BitBtn26Click(); // export the grid
    void BitBtn46Click(); // the import dialog
    void BitBtn66Click(); // search both kinds by name and phone
    void BitBtn67Click(); // edit every column of the current party
    void BitBtn68Click(); // every party of the kind

signals:
    // 导入数据 was pressed: the page runs the import dialog that the goods box shares.
    void importRequested();

private:
    QWidget *buildPartyPanel();
    void connectPartyHandlers();
    static void keepPartyNamesSound(Query *parties);
    // The window the dialogs belong to.
    QWidget *window() const;

};
