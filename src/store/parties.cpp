#include "store/parties.h"

#include <QRegularExpression>

#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "platform/text/pinyin.h"
#include "shell/datamod.h"
#include "store/storewrite.h"

namespace {

// One of DemoDM's work queries, closed and holding only `sql`.
Query *Prepared(Query *q, const QString &sql)
{
    q->close();
    q->setSql(sql);
    return q;
}

const QString kInsertParty =
    QStringLiteral("insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz) values(:khmc,:khdh,:khdz,:pyzjh,:bz)");

template <class Statement>
void BindParty(Statement &in, const Party &party)
{
    in.setText(QStringLiteral("khmc"), party.name);
    in.setText(QStringLiteral("khdh"), party.phone);
    in.setText(QStringLiteral("khdz"), party.address);
    in.setText(QStringLiteral("pyzjh"), party.initials);
    in.setText(QStringLiteral("bz"), party.kind);
}

void InsertParty(const Party &party)
{
    Query *in = Prepared(DemoDM->qin, kInsertParty);
    BindParty(*in, party);
    in->execute();
}

// The phone and address of the stored party of the name and kind; `update` says how.
void UpdateReach(const QString &update, const Party &party)
{
    Query *in = Prepared(DemoDM->qin, update);
    in->setText(QStringLiteral("khmc"), party.name);
    in->setText(QStringLiteral("khdh"), party.phone);
    in->setText(QStringLiteral("khdz"), party.address);
    in->setText(QStringLiteral("bz"), party.kind);
    in->execute();
}

} // namespace

bool PartyStored(const QString &name, const QString &kind)
{
    Query *cx = Prepared(DemoDM->qcx,
                         QStringLiteral("select count(*) as expr1001 from x_khmcb where khmc= :khmc and bz= :bz  "));
    cx->setText(QStringLiteral("khmc"), name);
    cx->setText(QStringLiteral("bz"), kind);
    cx->open();
    const bool stored = cx->asInt(QStringLiteral("expr1001")) > 0;
    cx->close();
    return stored;
}

void SaveParty(const Party &party)
{
    StoreWrite write(DataChange::Parties);
    if (PartyStored(party.name, party.kind)) {
        // A party of this kind keeps its initials; only how to reach it changes.
        UpdateReach(QStringLiteral("update x_khmcb set khdh= :khdh,khdz= :khdz where khmc= :khmc and bz= :bz "), party);
    } else {
        InsertParty(party);
    }
    write.commit();
}

void KeepPartyUp(const QString &name, const QString &phone, const QString &address, const QString &kind)
{
    // An empty phone or address on the line says nothing new about a stored party.
    const bool stored = PartyStored(name, kind);
    if (stored && phone.isEmpty() && address.isEmpty())
        return;
    StoreWrite write(DataChange::Parties);
    if (stored) {
        UpdateReach(QStringLiteral(" update x_khmcb set khdh=(case when :khdh='' then khdh else :khdh end),"
                                   "khdz=(case when :khdz='' then khdz else :khdz end) where khmc= :khmc and bz= :bz "),
                    {name, phone, address, QString(), kind});
    } else {
        InsertParty({name, phone, address, PinyinInitials(name), kind});
    }
    write.commit();
}

PartyImporter::PartyImporter()
    : m_delete(PreparedWrite(QStringLiteral("delete from x_khmcb where khmc= :khmc and bz= :bz  "))),
      m_insert(PreparedWrite(kInsertParty))
{
}

PartyImporter::~PartyImporter() = default;

void PartyImporter::import(const QString &name, const QString &phone, const QString &address, const QString &kind)
{
    m_delete->setText(QStringLiteral("khmc"), name);
    m_delete->setText(QStringLiteral("bz"), kind);
    m_delete->execute();
    BindParty(*m_insert, {name, phone, address, PinyinInitials(name), kind});
    m_insert->execute();
}

void EditParty(qint64 iid, const Party &party, const QString &oldName)
{
    StoreWrite write(DataChange::Parties);
    Query *up = Prepared(DemoDM->qin, QStringLiteral(
        "update x_khmcb set khmc= :khmc,khdh= :khdh,khdz= :khdz,pyzjh= :pyzjh,bz= :bz  where iid= :iid "));
    up->setText(QStringLiteral("khmc"), party.name);
    up->setText(QStringLiteral("khdh"), party.phone);
    up->setText(QStringLiteral("khdz"), party.address);
    // A new name brings its own initials unless the operator typed other ones.
    QString initials = party.initials;
    if (party.name != oldName && initials == PinyinInitials(oldName))
        initials = PinyinInitials(party.name);
    up->setText(QStringLiteral("pyzjh"), initials);
    up->setText(QStringLiteral("bz"), party.kind);
    up->setInt(QStringLiteral("iid"), iid);
    up->execute();
    write.commit();
}

void DeleteParty(qint64 iid)
{
    StoreWrite write(DataChange::Parties);
    Query *up = Prepared(DemoDM->qup, QStringLiteral("delete from x_khmcb where iid= :iid "));
    up->setInt(QStringLiteral("iid"), iid);
    up->execute();
    write.commit();
}

// A party is found by name and kind; two of them would be saved over together by the next
// panel save.
bool PartyNameTaken(const QString &name, const QString &kind, qint64 iid)
{
    Query q(&DemoDM->democnn, QStringLiteral("qpartytaken"));
    q.setSql(QStringLiteral("select count(*) as n from x_khmcb where khmc= :khmc and bz= :bz and iid<> :iid"));
    q.setText(QStringLiteral("khmc"), name);
    q.setText(QStringLiteral("bz"), kind);
    q.setInt(QStringLiteral("iid"), iid);
    q.open();
    return q.asInt(QStringLiteral("n")) > 0;
}

QString PartyNameTakenMessage(const QString &name, const QString &kind)
{
    return QStringLiteral("已有名为“%1”的%2，不能重名！").arg(name, kind);
}

QString EditPartyCell(qint64 iid, const QString &kind, const QString &field, const QVariant &value)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(field).hasMatch())
        throw DbError(QStringLiteral("field '%1' cannot be edited").arg(field));
    const bool isName = field.compare(QLatin1String("khmc"), Qt::CaseInsensitive) == 0;
    const QString name = value.toString();
    if (isName) {
        if (name.isEmpty())
            throw DbError(QStringLiteral("客户名称不能为空！"));
        if (PartyNameTaken(name, kind, iid))
            throw DbError(PartyNameTakenMessage(name, kind));
    }
    StoreWrite transaction(DataChange::Parties);
    Query update(&DemoDM->democnn, QStringLiteral("qpartycell"));
    update.setSql(QStringLiteral("update x_khmcb set %1= :v where iid= :iid").arg(field));
    update.setValue(QStringLiteral("v"), value);
    update.setInt(QStringLiteral("iid"), iid);
    update.execute();
    QString initials;
    if (isName) {
        initials = PinyinInitials(name);
        update.setSql(QStringLiteral("update x_khmcb set pyzjh= :pyzjh where iid= :iid"));
        update.setText(QStringLiteral("pyzjh"), initials);
        update.setInt(QStringLiteral("iid"), iid);
        update.execute();
    }
    transaction.commit();
    return initials;
}
