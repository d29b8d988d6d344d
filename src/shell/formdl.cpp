#include "shell/formdl.h"

#include "platform/widgets/accessibility.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/fieldgrid.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/messages.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "shell/operatornumber.h"
#include "shell/passwords.h"
#include "shell/querysteps.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormdl *Formdl = nullptr;

TFormdl::TFormdl(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Formdl"));
    setWindowTitle(QStringLiteral("用户登陆"));
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);

    ComboBox1 = NewCombo(QStringLiteral("ComboBox1"));
    Edit1 = NewPasswordEdit(QStringLiteral("Edit1"));
    BitBtn1 = NewButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    BitBtn2 = NewButton(QStringLiteral("BitBtn2"), QStringLiteral("退出"));
    Label3 = NewLabel(QStringLiteral("提示：超级用户编号为 %1，初始密码见说明文件 README。")
                          .arg(kSuperUserNo),
                      nullptr, QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    Label3->setWordWrap(true);

    auto *fields = new QWidget;
    FieldGrid grid(fields);
    Label1 = grid.add(QStringLiteral("员工/用户编号"), ComboBox1, QStringLiteral("Label1"));
    grid.nextRow();
    Label2 = grid.add(QStringLiteral("密码"), Edit1, QStringLiteral("Label2"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fields);
    layout->addWidget(Label3);
    layout->addLayout(buttons);

    EnterMovesFocus(ComboBox1, Edit1);
    OnEnterKey(Edit1, [this] { BitBtn1->click(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormdl::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormdl::BitBtn2Click);
    NameControlsForAccessibility(this);
}

bool TFormdl::FormShow()
{
    DemoDM->disconnect();
    const DbConnection::OpenResult opened = DemoDM->connect();
    if (opened != DbConnection::OpenResult::Ok) {
        ShowMessage(TDemoDM::ConnectionRefusal(opened));
        return false;
    }
    try {
        ReplaceItems(ComboBox1, ReadColumn(DemoDM->qcx, QStringLiteral("select * from zgxxb order by iid "),
                                           QStringLiteral("py")));
    } catch (const DbError &e) {
        // An operator table that cannot be read leaves no one to log in.
        ShowDbError(e);
        return false;
    }
    // The last operator who logged in (the super user at the very first start).
    ComboBox1->setEditText(GlobalSettings->strjczy);
    Edit1->setFocus();
    return true;
}

void TFormdl::ShowLogin()
{
    LoginSucceeded = false;
    if (!FormShow())
        return;
    ExecModal(this);
}

void TFormdl::BitBtn1Click()
{
    // The number is the same with or without blanks around it, here and in every rights check.
    const QString number = OperatorNumber(ComboBox1->currentText());
    if (number.isEmpty()) {
        ShowMessage(QStringLiteral("用户编号不能为空"));
        ComboBox1->setFocus();
        return;
    }
    CurrentUserName.clear();
    // Passwords are stored as salted hashes: the row is found by its number and the typed
    // password is checked against the hash here, not compared inside the statement.
    Query *q = DemoDM->qcx;
    QString name, restricted;
    bool found = false;
    try {
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("select * from zgxxb where trim(py)= :py order by iid "));
        q->setText(QStringLiteral("py"), number);
        q->open();
        // One number is one operator: the first row of it. A later row that differs only by
        // blanks (left by an older program) never logs in, so it cannot pass for the super user.
        if (!q->isEmpty() && VerifyPassword(Edit1->text(), q->text(QStringLiteral("mm")))) {
            found = true;
            name = q->text(QStringLiteral("zgxm"));
            restricted = q->text(QStringLiteral("jqx"));
        }
        q->close();
    } catch (const DbError &e) {
        q->close();
        ShowDbError(e);
        return;
    }
    if (!found) {
        ShowMessage(QStringLiteral("用户编号或密码不对！"));
        return;
    }
    CurrentUserNo = number;
    CurrentUserName = name;
    GlobalSettings->s_jqx = restricted;
    GlobalSettings->strjczy = number;
    GlobalSettings->SaveSettings();
    accept();
    LoginSucceeded = true;
}

void TFormdl::BitBtn2Click()
{
    LoginSucceeded = false;
    reject();
}

void TFormdl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
