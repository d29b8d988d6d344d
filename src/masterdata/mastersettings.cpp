// The company and printing settings in the operators' box of the master-data page.
#include "masterdata/tabmasterdata.h"

#include "platform/widgets/messages.h"
#include "shell/global.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

QString yesNo(const QCheckBox *check)
{
    return check->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
}

// The paper mode and the lines per voucher it prints always change together.
void storePaperMode(const QString &mode, const QString &lines)
{
    GlobalSettings->stra2 = mode;
    GlobalSettings->strdyhs = lines;
    GlobalSettings->SaveSettings();
}

} // namespace

void TTabMasterData::connectSettingsHandlers()
{
    // The decimal places take digits only.
    Edit66->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Edit66));
    connect(BitBtn30, &QPushButton::clicked, this, &TTabMasterData::BitBtn30Click);
    connect(cbdy, &QCheckBox::toggled, this, &TTabMasterData::cbdyClick);
    connect(cbkc, &QCheckBox::toggled, this, &TTabMasterData::cbkcClick);
    connect(cbjy, &QCheckBox::toggled, this, &TTabMasterData::cbjyClick);
    connect(CheckBox1, &QCheckBox::toggled, this, &TTabMasterData::CheckBox1Click);
    connect(rba2, &QRadioButton::toggled, this, [this](bool on) { if (on) rba2Click(); });
    connect(rba3, &QRadioButton::toggled, this, [this](bool on) { if (on) rba3Click(); });
    connect(rba4, &QRadioButton::toggled, this, [this](bool on) { if (on) rba4Click(); });
}

void TTabMasterData::BitBtn30Click()
{
    GlobalSettings->str_gsmc = Edit29->text();
    GlobalSettings->str_gsdh = Edit30->text();
    GlobalSettings->str_gsdz = Edit31->text();
    if (Edit66->text().isEmpty())
        Edit66->setText(QStringLiteral("2"));
    GlobalSettings->strws = Edit66->text();
    GlobalSettings->SaveSettings();
    ShowMessage(QStringLiteral("保存成功！"));
}

void TTabMasterData::cbdyClick()
{
    GlobalSettings->strdyf = yesNo(cbdy);
    GlobalSettings->SaveSettings();
}

void TTabMasterData::cbkcClick()
{
    GlobalSettings->str_kc = yesNo(cbkc);
    GlobalSettings->SaveSettings();
}

void TTabMasterData::cbjyClick()
{
    GlobalSettings->strqyjy = yesNo(cbjy);
    GlobalSettings->SaveSettings();
}

void TTabMasterData::CheckBox1Click()
{
    GlobalSettings->strjyjg = yesNo(CheckBox1);
    GlobalSettings->SaveSettings();
}

void TTabMasterData::rba2Click()
{
    storePaperMode(QStringLiteral("Y"), QStringLiteral("5"));
}

void TTabMasterData::rba3Click()
{
    storePaperMode(QStringLiteral("N"), QStringLiteral("7"));
}

void TTabMasterData::rba4Click()
{
    storePaperMode(QStringLiteral("k"), QStringLiteral("3"));
}
