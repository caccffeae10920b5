// The saved report (".MTF"): the laid-out pages and the bands as a JSON document that reads back
// equal. docs/saved-report.md describes the form.
#include "reports/ExportWriters.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <optional>

namespace k9::reports::detail {

namespace {

// Any document whose "format" is not exactly this string is refused before anything else in it is
// read.
const QString kFormat = QStringLiteral("k9rma-saved-report");
// The version is compared as a JSON number, and any other value, a later one included, is refused
// with both versions named in the message.
constexpr int kVersion = 1;

// The names an enumeration is saved with, in the enumeration's order.
template<typename Enum, std::size_t N>
struct Names
{
    // Indexed by the enum's underlying value, so the order must follow the enumeration's
    // declaration and N its count; these strings are what files hold, so renaming one makes files
    // already saved unreadable.
    std::array<const char16_t *, N> names;

    QString operator()(Enum value) const { return QString::fromUtf16(names[static_cast<std::size_t>(value)]); }
    // A linear, case-sensitive search; an unknown name gives nullopt, which Reader::name turns
    // into a fault.
    std::optional<Enum> operator()(const QString &name) const
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (name == QStringView(names[i]))
                return static_cast<Enum>(i);
        }
        return std::nullopt;
    }
};

// Each table's order pairs position i with enumerator i of its enum.
const Names<PageItem::Kind, 5> kItemKinds{{u"text", u"bars", u"frame", u"line", u"box"}};
const Names<HAlign, 3> kHAligns{{u"left", u"center", u"right"}};
const Names<VAlign, 3> kVAligns{{u"top", u"middle", u"bottom"}};
const Names<CellKind, 6> kCellKinds{{u"text", u"code", u"amount", u"number", u"date", u"dateTime"}};
const Names<LabelFill, 4> kFills{{u"none", u"pageNumber", u"printDate", u"printTime"}};
const Names<BandKind, 7> kBandKinds{
    {u"title", u"pageHeader", u"group", u"detail", u"subDetail", u"groupFooter", u"summary"}};

// Saved as [x, y, width, height]; Reader::rect wants exactly these four numbers back.
QJsonArray rectJson(const QRectF &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

// An invalid colour is saved as JSON null, which Reader::colour reads back as an invalid QColor; a
// valid one is saved as #AARRGGBB, so alpha survives the round trip.
QJsonValue colourJson(const QColor &c)
{
    return c.isValid() ? QJsonValue(c.name(QColor::HexArgb)) : QJsonValue();
}

QJsonArray stringsJson(const QStringList &list)
{
    QJsonArray out;
    for (const QString &s : list)
        out << s;
    return out;
}

// A label's value with its type: money as its exact text, whole numbers as text (beyond the
// 53 bits a JSON number keeps), dates in ISO form.
Status valueJson(const QVariant &value, QJsonValue &json)
{
    // Each value becomes {"type", "value"} so the reader can restore the same QVariant type, not
    // just the JSON kind.
    auto typed = [&json](const char *type, const QJsonValue &v) {
        json = QJsonObject{{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("value"), v}};
        return Status::ok();
    };
    if (!value.isValid())
        return typed("null", QJsonValue());
    // Money is tested before the switch because it is a custom meta type with no fixed id among
    // the cases.
    if (value.metaType() == QMetaType::fromType<Money>())
        return typed("money", value.value<Money>().toPlainString());
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return typed("string", value.toString());
    // Int and LongLong are saved as strings and reparsed with toInt/toLongLong, so a value such as
    // 9007199254740993 does not lose its low bits in a JSON double.
    case QMetaType::Int:
        return typed("int", value.toString());
    case QMetaType::LongLong:
        return typed("longlong", value.toString());
    case QMetaType::Double:
        return typed("double", value.toDouble());
    case QMetaType::Bool:
        return typed("bool", value.toBool());
    case QMetaType::QDate:
        return typed("date", value.toDate().toString(Qt::ISODate));
    // Milliseconds are kept so the reread date-time compares equal.
    case QMetaType::QDateTime:
        return typed("dateTime", value.toDateTime().toString(Qt::ISODateWithMs));
    // Any other type fails the whole save; writeSavedReport converts the bands before writing, so
    // no byte reaches the device.
    default:
        return Status::failure(
            QStringLiteral("Un valor de tipo %1 no se puede guardar en el reporte.").arg(QLatin1String(value.typeName())));
    }
}

// The keys must match those Reader::item reads, and every one of them is required on reading.
QJsonObject itemJson(const PageItem &item)
{
    return {
        {QStringLiteral("kind"), kItemKinds(item.kind)},
        {QStringLiteral("box"), rectJson(item.box)},
        {QStringLiteral("lines"), stringsJson(item.lines)},
        {QStringLiteral("wrap"), item.wrap},
        {QStringLiteral("fontFamily"), item.fontFamily},
        {QStringLiteral("fontSize"), item.fontSize},
        {QStringLiteral("bold"), item.bold},
        {QStringLiteral("italic"), item.italic},
        {QStringLiteral("underline"), item.underline},
        {QStringLiteral("align"), kHAligns(item.align)},
        {QStringLiteral("valign"), kVAligns(item.valign)},
        {QStringLiteral("colour"), colourJson(item.colour)},
        {QStringLiteral("fill"), colourJson(item.fill)},
        {QStringLiteral("penMm"), item.penMm},
        {QStringLiteral("modules"), item.modules},
        {QStringLiteral("digits"), item.digits},
    };
}

Status labelJson(const ReportLabel &label, QJsonObject &json)
{
    QJsonValue value;
    // The value is converted first so an unsupported type aborts before the object is built.
    if (Status s = valueJson(label.value, value); !s)
        return s;
    // The keys must match Reader::label, which requires each of them.
    json = {
        {QStringLiteral("name"), label.name},
        {QStringLiteral("box"), rectJson(label.box)},
        {QStringLiteral("text"), label.text},
        {QStringLiteral("kind"), kCellKinds(label.kind)},
        {QStringLiteral("value"), value},
        {QStringLiteral("fill"), kFills(label.fill)},
        {QStringLiteral("align"), kHAligns(label.align)},
        {QStringLiteral("fontSize"), label.fontSize},
        {QStringLiteral("bold"), label.bold},
        {QStringLiteral("heading"), label.heading},
        {QStringLiteral("headingTop"), label.headingTop},
        {QStringLiteral("grow"), label.grow},
        {QStringLiteral("enabled"), label.enabled},
    };
    return Status::ok();
}

Status bandJson(const ReportBand &band, QJsonObject &json)
{
    QJsonArray labels;
    for (const ReportLabel &label : band.labels) {
        QJsonObject l;
        if (Status s = labelJson(label, l); !s)
            return s;
        labels << l;
    }
    // A rule keeps only its box.
    QJsonArray rules;
    for (const ReportRule &rule : band.rules)
        rules << QJsonObject{{QStringLiteral("box"), rectJson(rule.box)}};
    json = {
        {QStringLiteral("kind"), kBandKinds(band.kind)},
        {QStringLiteral("name"), band.name},
        {QStringLiteral("height"), band.height},
        {QStringLiteral("stepsProgress"), band.stepsProgress},
        {QStringLiteral("labels"), labels},
        {QStringLiteral("rules"), rules},
    };
    return Status::ok();
}

// Reading: every field must be there with its type; the first fault found is the answer.
class Reader
{
public:
    // Holds only the first fault: every setter checks ok() first, so later checks never overwrite
    // it.
    QString fault;

    bool ok() const { return fault.isEmpty(); }

    // A missing key reads as Undefined and fails the type test like a wrong type does. On a fault
    // this returns a null value, so the converters below yield 0, false or empty text; reading
    // goes on with those defaults, and the caller checks ok() once at the end.
    QJsonValue field(const QJsonObject &o, const QString &key, QJsonValue::Type type)
    {
        const QJsonValue v = o.value(key);
        if (v.type() != type) {
            if (ok())
                fault = QStringLiteral("falta el campo \"%1\" o no es válido").arg(key);
            return {};
        }
        return v;
    }
    double number(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Double).toDouble(); }
    bool flag(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Bool).toBool(); }
    QString text(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::String).toString(); }
    QJsonArray array(const QJsonObject &o, const QString &key) { return field(o, key, QJsonValue::Array).toArray(); }
    QJsonObject object(const QJsonObject &o, const QString &key)
    {
        return field(o, key, QJsonValue::Object).toObject();
    }

    // A missing or unknown name sets a fault and returns Enum{}, the enum's zero value.
    template<typename Enum, std::size_t N>
    Enum name(const QJsonObject &o, const QString &key, const Names<Enum, N> &names)
    {
        const QString n = text(o, key);
        const std::optional<Enum> e = names(n);
        if (!e) {
            if (ok())
                fault = QStringLiteral("\"%1\" no es un valor de \"%2\"").arg(n, key);
            return Enum{};
        }
        return *e;
    }

    // A non-number element sets a fault, but the loop goes on; an array not of exactly four
    // elements also faults and returns an empty rectangle.
    QRectF rect(const QJsonObject &o, const QString &key)
    {
        const QJsonArray a = array(o, key);
        for (const QJsonValue &v : a) {
            if (!v.isDouble() && ok())
                fault = QStringLiteral("el campo \"%1\" no es válido").arg(key);
        }
        if (a.size() != 4) {
            if (ok())
                fault = QStringLiteral("el campo \"%1\" no es válido").arg(key);
            return {};
        }
        return {a[0].toDouble(), a[1].toDouble(), a[2].toDouble(), a[3].toDouble()};
    }

    // Only JSON null means "no colour". A missing key is Undefined, not null, so it goes on to
    // text() and faults there.
    QColor colour(const QJsonObject &o, const QString &key)
    {
        const QJsonValue v = o.value(key);
        if (v.isNull())
            return {};
        const QColor c = QColor::fromString(text(o, key));
        if (!c.isValid() && ok())
            fault = QStringLiteral("el campo \"%1\" no es un color").arg(key);
        return c;
    }

    // A non-string entry sets a fault but still adds an empty string, so the list keeps its
    // length.
    QStringList strings(const QJsonObject &o, const QString &key)
    {
        QStringList out;
        for (const QJsonValue &v : array(o, key)) {
            if (!v.isString() && ok())
                fault = QStringLiteral("el campo \"%1\" no es válido").arg(key);
            out << v.toString();
        }
        return out;
    }

    // If "value" is missing or not an object, this returns an invalid QVariant at once; "type"
    // must itself be a string.
    QVariant value(const QJsonObject &o, const QString &key)
    {
        const QJsonObject v = object(o, key);
        if (!ok())
            return {};
        const QString type = text(v, QStringLiteral("type"));
        const QJsonValue x = v.value(QStringLiteral("value"));
        QVariant out;
        bool valid = true;
        if (type == u"null") {
            // A "null" type is valid only with a JSON null beside it.
            valid = x.isNull();
        } else if (type == u"money") {
            // Money must be a string that Money::parse accepts; on failure Money() is stored, but
            // the fault is set.
            const std::optional<Money> m = Money::parse(x.toString());
            valid = x.isString() && m.has_value();
            out = QVariant::fromValue(m.value_or(Money()));
        } else if (type == u"string") {
            valid = x.isString();
            out = x.toString();
        } else if (type == u"int") {
            // The value must be a string of digits: a JSON number here turns into empty text,
            // fails toInt and faults.
            out = x.toString().toInt(&valid);
        } else if (type == u"longlong") {
            out = x.toString().toLongLong(&valid);
        } else if (type == u"double") {
            valid = x.isDouble();
            out = x.toDouble();
        } else if (type == u"bool") {
            valid = x.isBool();
            out = x.toBool();
        } else if (type == u"date") {
            const QDate d = QDate::fromString(x.toString(), Qt::ISODate);
            // An empty string is accepted because a null QDate is written as empty ISO text, so a
            // blank date round-trips as a null date.
            valid = x.toString().isEmpty() || d.isValid();
            out = d;
        } else if (type == u"dateTime") {
            const QDateTime d = QDateTime::fromString(x.toString(), Qt::ISODateWithMs);
            valid = x.toString().isEmpty() || d.isValid();
            out = d;
        } else {
            // An unknown type name always faults.
            valid = false;
        }
        if (!valid && ok())
            fault = QStringLiteral("un valor de tipo \"%1\" no es válido").arg(type);
        return out;
    }

    // Every field is required; the order of the reads decides only which fault is reported first.
    PageItem item(const QJsonObject &o)
    {
        PageItem i;
        i.kind = name(o, QStringLiteral("kind"), kItemKinds);
        i.box = rect(o, QStringLiteral("box"));
        i.lines = strings(o, QStringLiteral("lines"));
        i.wrap = flag(o, QStringLiteral("wrap"));
        i.fontFamily = text(o, QStringLiteral("fontFamily"));
        i.fontSize = number(o, QStringLiteral("fontSize"));
        i.bold = flag(o, QStringLiteral("bold"));
        i.italic = flag(o, QStringLiteral("italic"));
        i.underline = flag(o, QStringLiteral("underline"));
        i.align = name(o, QStringLiteral("align"), kHAligns);
        i.valign = name(o, QStringLiteral("valign"), kVAligns);
        i.colour = colour(o, QStringLiteral("colour"));
        i.fill = colour(o, QStringLiteral("fill"));
        i.penMm = number(o, QStringLiteral("penMm"));
        i.modules = text(o, QStringLiteral("modules"));
        i.digits = text(o, QStringLiteral("digits"));
        return i;
    }

    ReportLabel label(const QJsonObject &o)
    {
        ReportLabel l;
        l.name = text(o, QStringLiteral("name"));
        l.box = rect(o, QStringLiteral("box"));
        l.text = text(o, QStringLiteral("text"));
        l.kind = name(o, QStringLiteral("kind"), kCellKinds);
        l.value = value(o, QStringLiteral("value"));
        l.fill = name(o, QStringLiteral("fill"), kFills);
        l.align = name(o, QStringLiteral("align"), kHAligns);
        l.fontSize = number(o, QStringLiteral("fontSize"));
        l.bold = flag(o, QStringLiteral("bold"));
        l.heading = flag(o, QStringLiteral("heading"));
        l.headingTop = flag(o, QStringLiteral("headingTop"));
        l.grow = flag(o, QStringLiteral("grow"));
        l.enabled = flag(o, QStringLiteral("enabled"));
        return l;
    }

    // An element of "labels" or "rules" that is not an object reads as an empty object, so its
    // first required field faults.
    ReportBand band(const QJsonObject &o)
    {
        ReportBand b;
        b.kind = name(o, QStringLiteral("kind"), kBandKinds);
        b.name = text(o, QStringLiteral("name"));
        b.height = number(o, QStringLiteral("height"));
        b.stepsProgress = flag(o, QStringLiteral("stepsProgress"));
        for (const QJsonValue &v : array(o, QStringLiteral("labels")))
            b.labels << label(v.toObject());
        for (const QJsonValue &v : array(o, QStringLiteral("rules")))
            b.rules << ReportRule{rect(v.toObject(), QStringLiteral("box"))};
        return b;
    }

    // Only the orientation and the four margins are saved and read back.
    ReportPaper paper(const QJsonObject &o)
    {
        ReportPaper p;
        p.landscape = flag(o, QStringLiteral("landscape"));
        p.leftMargin = number(o, QStringLiteral("leftMargin"));
        p.topMargin = number(o, QStringLiteral("topMargin"));
        p.rightMargin = number(o, QStringLiteral("rightMargin"));
        p.bottomMargin = number(o, QStringLiteral("bottomMargin"));
        return p;
    }
};

} // namespace

// The whole document is built in memory before writing, so a value that cannot be saved fails with
// the device untouched. A short write returns the device's own error text.
Status writeSavedReport(const ReportOutput &output, QIODevice &out)
{
    QJsonArray pages;
    for (const LaidOutPage &page : output.pages) {
        QJsonArray items;
        for (const PageItem &item : page.items)
            items << itemJson(item);
        pages << QJsonObject{{QStringLiteral("width"), page.size.width()},
                             {QStringLiteral("height"), page.size.height()},
                             {QStringLiteral("items"), items}};
    }
    QJsonArray bands;
    for (const ReportBand &band : output.bands) {
        QJsonObject b;
        if (Status s = bandJson(band, b); !s)
            return s;
        bands << b;
    }
    const ReportPaper &paper = output.paper;
    const QJsonObject document{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("caption"), output.caption},
        {QStringLiteral("paper"), QJsonObject{{QStringLiteral("landscape"), paper.landscape},
                                              {QStringLiteral("leftMargin"), paper.leftMargin},
                                              {QStringLiteral("topMargin"), paper.topMargin},
                                              {QStringLiteral("rightMargin"), paper.rightMargin},
                                              {QStringLiteral("bottomMargin"), paper.bottomMargin}}},
        {QStringLiteral("pages"), pages},
        {QStringLiteral("bands"), bands},
    };
    // Written as indented JSON.
    const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
    if (out.write(bytes) != bytes.size())
        return Status::failure(out.errorString());
    return Status::ok();
}

// Format and version are checked first, each with its own message. Everything else is then read
// through one Reader into a local result, which replaces `output` only when no fault was found.
Status readSavedReport(const QByteArray &bytes, ReportOutput &output)
{
    const QString notSaved = QStringLiteral("El archivo no es un reporte guardado: %1.");
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // The bytes must parse as JSON and the root must be an object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Status::failure(notSaved.arg(QStringLiteral("no es un documento JSON")));
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("format")).toString() != kFormat)
        return Status::failure(notSaved.arg(QStringLiteral("no indica el formato \"%1\"").arg(kFormat)));
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a JSON number equal to kVersion; the string "1" is refused too. For a
    // later version the message names it, for example "2"; if the version is missing, that part of
    // the message is empty.
    if (!version.isDouble() || version.toDouble() != kVersion)
        return Status::failure(QStringLiteral("El reporte guardado es de la versión %1 del formato; este programa lee "
                                              "la versión %2.")
                                   .arg(version.toVariant().toString())
                                   .arg(kVersion));
    Reader read;
    ReportOutput result;
    result.caption = read.text(root, QStringLiteral("caption"));
    // On a fault, object() returns an empty object, so the paper's fields fault too, but the first
    // message is kept.
    result.paper = read.paper(read.object(root, QStringLiteral("paper")));
    for (const QJsonValue &p : read.array(root, QStringLiteral("pages"))) {
        const QJsonObject page = p.toObject();
        LaidOutPage laid;
        laid.size = QSizeF(read.number(page, QStringLiteral("width")), read.number(page, QStringLiteral("height")));
        for (const QJsonValue &i : read.array(page, QStringLiteral("items")))
            laid.items << read.item(i.toObject());
        result.pages << laid;
    }
    for (const QJsonValue &b : read.array(root, QStringLiteral("bands")))
        result.bands << read.band(b.toObject());
    // One check covers every read above, because Reader keeps the first fault.
    if (!read.ok())
        return Status::failure(QStringLiteral("El reporte guardado está dañado: %1.").arg(read.fault));
    // `output` is replaced only here, so any failure leaves it as it was.
    output = std::move(result);
    return Status::ok();
}

} // namespace k9::reports::detail
