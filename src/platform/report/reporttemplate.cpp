#include "platform/report/reporttemplate.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QString kFormat = QStringLiteral("quintara-report");

struct BandTypeName {
    ReportBandType type;
    const char *key;
    const char *caption;
};

const BandTypeName kBandTypes[] = {
    {ReportBandType::ReportTitle, "reportTitle", "报表标题"},
    {ReportBandType::PageHeader, "pageHeader", "页眉"},
    {ReportBandType::MasterData, "masterData", "主项数据"},
    {ReportBandType::DetailHeader, "detailHeader", "明细表头"},
    {ReportBandType::DetailData, "detailData", "明细数据"},
    {ReportBandType::DetailFooter, "detailFooter", "明细表尾"},
    {ReportBandType::ReportSummary, "reportSummary", "报表合计"},
    {ReportBandType::PageFooter, "pageFooter", "页脚"},
};

bool bandTypeFromKey(const QString &key, ReportBandType *type)
{
    for (const BandTypeName &b : kBandTypes) {
        if (key == QLatin1String(b.key)) {
            *type = b.type;
            return true;
        }
    }
    return false;
}

QString alignKey(ReportAlign align)
{
    switch (align) {
    case ReportAlign::Center:
        return QStringLiteral("center");
    case ReportAlign::Right:
        return QStringLiteral("right");
    case ReportAlign::Left:
        break;
    }
    return QStringLiteral("left");
}

ReportAlign alignFromKey(const QString &key)
{
    if (key == QLatin1String("center"))
        return ReportAlign::Center;
    if (key == QLatin1String("right"))
        return ReportAlign::Right;
    return ReportAlign::Left;
}

QJsonObject objectToJson(const ReportObject &o)
{
    QJsonObject font{{QStringLiteral("family"), o.font.family},
                     {QStringLiteral("size"), o.font.size}};
    if (o.font.bold)
        font.insert(QStringLiteral("bold"), true);
    QJsonObject json{{QStringLiteral("name"), o.name},
                     {QStringLiteral("text"), o.text},
                     {QStringLiteral("x"), o.x},
                     {QStringLiteral("y"), o.y},
                     {QStringLiteral("width"), o.width},
                     {QStringLiteral("height"), o.height},
                     {QStringLiteral("font"), font}};
    if (o.align != ReportAlign::Left)
        json.insert(QStringLiteral("align"), alignKey(o.align));
    if (o.frame)
        json.insert(QStringLiteral("frame"), true);
    if (o.wordWrap)
        json.insert(QStringLiteral("wordWrap"), true);
    return json;
}

ReportObject objectFromJson(const QJsonObject &json)
{
    ReportObject o;
    o.name = json.value(QStringLiteral("name")).toString();
    o.text = json.value(QStringLiteral("text")).toString();
    o.x = json.value(QStringLiteral("x")).toDouble(o.x);
    o.y = json.value(QStringLiteral("y")).toDouble(o.y);
    o.width = json.value(QStringLiteral("width")).toDouble(o.width);
    o.height = json.value(QStringLiteral("height")).toDouble(o.height);
    const QJsonObject font = json.value(QStringLiteral("font")).toObject();
    o.font.family = font.value(QStringLiteral("family")).toString(o.font.family);
    o.font.size = font.value(QStringLiteral("size")).toDouble(o.font.size);
    o.font.bold = font.value(QStringLiteral("bold")).toBool(false);
    o.align = alignFromKey(json.value(QStringLiteral("align")).toString());
    o.frame = json.value(QStringLiteral("frame")).toBool(false);
    o.wordWrap = json.value(QStringLiteral("wordWrap")).toBool(false);
    return o;
}

QJsonObject bandToJson(const ReportBand &b)
{
    QJsonArray objects;
    for (const ReportObject &o : b.objects)
        objects.append(objectToJson(o));
    QJsonObject json{{QStringLiteral("name"), b.name},
                     {QStringLiteral("type"), BandTypeKey(b.type)},
                     {QStringLiteral("height"), b.height}};
    if (!b.dataSet.isEmpty())
        json.insert(QStringLiteral("dataSet"), b.dataSet);
    if (b.startNewPage)
        json.insert(QStringLiteral("startNewPage"), true);
    if (b.padRows > 0)
        json.insert(QStringLiteral("padRows"), b.padRows);
    json.insert(QStringLiteral("objects"), objects);
    return json;
}

bool bandFromJson(const QJsonObject &json, ReportBand *band, QString *error)
{
    const QString type = json.value(QStringLiteral("type")).toString();
    if (!bandTypeFromKey(type, &band->type)) {
        *error = QStringLiteral("unknown band type \"%1\"").arg(type);
        return false;
    }
    band->name = json.value(QStringLiteral("name")).toString();
    band->height = json.value(QStringLiteral("height")).toDouble(band->height);
    band->dataSet = json.value(QStringLiteral("dataSet")).toString();
    band->startNewPage = json.value(QStringLiteral("startNewPage")).toBool(false);
    band->padRows = json.value(QStringLiteral("padRows")).toInt(0);
    for (const QJsonValue &o : json.value(QStringLiteral("objects")).toArray())
        band->objects.append(objectFromJson(o.toObject()));
    return true;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

const ReportBand *ReportTemplate::band(ReportBandType type) const
{
    for (const ReportBand &b : bands) {
        if (b.type == type)
            return &b;
    }
    return nullptr;
}

bool ReadReportTemplate(const QString &path, ReportTemplate *out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        setError(error, parse.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat) {
        setError(error, QStringLiteral("not a report template"));
        return false;
    }
    ReportTemplate report;
    const QJsonObject page = root.value(QStringLiteral("page")).toObject();
    report.page.width = page.value(QStringLiteral("width")).toDouble(report.page.width);
    report.page.height = page.value(QStringLiteral("height")).toDouble(report.page.height);
    report.page.left = page.value(QStringLiteral("left")).toDouble(report.page.left);
    report.page.top = page.value(QStringLiteral("top")).toDouble(report.page.top);
    report.page.right = page.value(QStringLiteral("right")).toDouble(report.page.right);
    report.page.bottom = page.value(QStringLiteral("bottom")).toDouble(report.page.bottom);
    for (const QJsonValue &b : root.value(QStringLiteral("bands")).toArray()) {
        ReportBand band;
        QString reason;
        if (!bandFromJson(b.toObject(), &band, &reason)) {
            setError(error, reason);
            return false;
        }
        report.bands.append(band);
    }
    *out = report;
    return true;
}

bool WriteReportTemplate(const QString &path, const ReportTemplate &report, QString *error)
{
    QJsonArray bands;
    for (const ReportBand &b : report.bands)
        bands.append(bandToJson(b));
    const QJsonObject page{{QStringLiteral("width"), report.page.width},
                           {QStringLiteral("height"), report.page.height},
                           {QStringLiteral("left"), report.page.left},
                           {QStringLiteral("top"), report.page.top},
                           {QStringLiteral("right"), report.page.right},
                           {QStringLiteral("bottom"), report.page.bottom}};
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("version"), 1},
                           {QStringLiteral("page"), page},
                           {QStringLiteral("bands"), bands}};
    // Written whole or not at all: a template half written would be lost to every print.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, file.errorString());
        return false;
    }
    file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
    if (!file.commit()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

QString BandTypeKey(ReportBandType type)
{
    for (const BandTypeName &b : kBandTypes) {
        if (b.type == type)
            return QLatin1String(b.key);
    }
    return QString();
}

QString BandTypeCaption(ReportBandType type)
{
    for (const BandTypeName &b : kBandTypes) {
        if (b.type == type)
            return QString::fromUtf8(b.caption);
    }
    return QString();
}

QList<ReportBandType> AllBandTypes()
{
    QList<ReportBandType> types;
    for (const BandTypeName &b : kBandTypes)
        types << b.type;
    return types;
}
