// The consultation's list order, the texts its lists and amounts show and the header values
// of the printed list.
#include "queries/consultation/ConsultaSearch.h"

#include "core/CodeLists.h"
#include "core/Regional.h"

#include <algorithm>
#include <functional>

namespace k9 {

namespace {

// Positions of the document list's columns, in the same order as documentColumns() and
// documentRow(), so the column index sortBy receives picks the field its header shows.
enum DocumentColumn : int { Code, Status, Payment, ContactFlag, Items, Issued, Delivery, Contact, Phone };

// The key a document is ordered by under each column: texts as texts (plain comparison),
// codes and counts as integers, the dates as date-times.
std::function<bool(const TDoc &, const TDoc &)> lessBy(int column)
{
    // Each case compares one field with operator<, so Status and Payment order by the stored code,
    // not by the text the row shows; ContactFlag puts not contacted (false) before contacted.
    switch (column) {
    case Code: return [](const TDoc &a, const TDoc &b) { return a.receptionNumber < b.receptionNumber; };
    case Status: return [](const TDoc &a, const TDoc &b) { return a.status < b.status; };
    case Payment: return [](const TDoc &a, const TDoc &b) { return a.budgetState < b.budgetState; };
    case ContactFlag: return [](const TDoc &a, const TDoc &b) { return int(a.contacted) < int(b.contacted); };
    case Items: return [](const TDoc &a, const TDoc &b) { return a.itemCount < b.itemCount; };
    case Issued: return [](const TDoc &a, const TDoc &b) { return a.issueDate < b.issueDate; };
    case Delivery: return [](const TDoc &a, const TDoc &b) { return a.deliveryDate < b.deliveryDate; };
    case Contact: return [](const TDoc &a, const TDoc &b) { return a.contact < b.contact; };
    case Phone: return [](const TDoc &a, const TDoc &b) { return a.contactPhone < b.contactPhone; };
    // An index outside the nine columns yields an empty function, which sortBy takes as "do not
    // sort".
    default: return {};
    }
}

QString dateTimeText(const QDateTime &value)
{
    // An invalid date-time, such as an unset delivery date, gives an empty cell; a valid one is
    // the formatted date, one space, then the time in the regional long time format.
    return value.isValid() ? formatDate(value.date()) + u' ' + value.time().toString(regional().longTimeFormat)
                           : QString();
}

QString paymentText(int paymentStatus)
{
    // Any code other than 1 or 2, 0 included, leaves the payment cell empty.
    switch (paymentStatus) {
    case 1: return QStringLiteral("Si");
    case 2: return QStringLiteral("No");
    default: return QString();
    }
}

QString rangeText(const QDate &from, const QDate &to)
{
    // Two valid dates give "from - to"; with only one valid, that date alone is shown.
    if (from.isValid() && to.isValid())
        return formatDate(from) + QStringLiteral(" - ") + formatDate(to);
    return from.isValid() ? formatDate(from) : formatDate(to);
}

// The ticked boxes' texts one after the other, the last two characters removed.
QString tickedText(const ConsultaCriteria &c, const QList<QPair<ConsultaBox, QString>> &texts)
{
    QString text;
    // Boxes are visited in the order of `texts`, so the header lists them in the caller's order,
    // not in the order they were ticked.
    for (const auto &[box, boxText] : texts)
        if (c.box(box))
            text += boxText;
    // The last text's separator goes; the space it may leave too.
    text.chop(2);
    // Trace: Pendientes and Anulado ticked give "Pendientes / Anulado  ", chopped to "Pendientes /
    // Anulado"; only Pendientes gives "Pendientes / ", chopped to "Pendientes " and trimmed to
    // "Pendientes"; nothing ticked stays empty.
    return text.trimmed();
}

} // namespace

// ---- Order --------------------------------------------------------------------------------

void ConsultaSearch::sortBy(int column)
{
    const auto less = lessBy(column);
    // An unknown column or an empty list changes nothing, not even the direction toggle.
    if (!less || m_documents.isEmpty())
        return;
    m_sortColumn = column;
    // The direction alternates on every accepted call whatever the column, so sorting by another
    // column continues the alternation instead of starting over.
    m_descending = m_nextDescending;
    m_nextDescending = !m_nextDescending;
    // std::stable_sort keeps documents with equal keys in their current relative order, so the
    // previous sort acts as a secondary order; descending swaps the arguments of less rather than
    // reversing the list, which keeps that stability.
    if (m_descending)
        std::stable_sort(m_documents.begin(), m_documents.end(),
                         [&less](const TDoc &a, const TDoc &b) { return less(b, a); });
    else
        std::stable_sort(m_documents.begin(), m_documents.end(), less);
}

// ---- Texts --------------------------------------------------------------------------------

QStringList ConsultaSearch::documentColumns()
{
    // One header per DocumentColumn, in the same order as the nine cells of documentRow().
    return {QStringLiteral("RMA"),           QStringLiteral("Estatus"),        QStringLiteral("Pagado"),
            QStringLiteral("Estatus Contacto"), QStringLiteral("Nro. Productos"), QStringLiteral("Fecha Emisión"),
            QStringLiteral("Fecha Termino"), QStringLiteral("Contacto"),       QStringLiteral("Telf. Contacto")};
}

// One fraction per header of documentColumns(), in the same order; the nine values add up to
// 0.985.
QList<double> ConsultaSearch::documentFractions()
{
    return {0.10, 0.10, 0.05, 0.08, 0.05, 0.10, 0.10, 0.21, 0.195};
}

QStringList ConsultaSearch::itemColumns()
{
    return {QStringLiteral("Código"),       QStringLiteral("Descripción"), QStringLiteral("Serial"),
            QStringLiteral("Recibido por"), QStringLiteral("Modo"),        QStringLiteral("Concepto"),
            QStringLiteral("Cantidad")};
}

QList<double> ConsultaSearch::itemFractions()
{
    // One fraction per header of itemColumns(), in the same order; the seven values add up to
    // 0.987.
    return {0.09, 0.25, 0.25, 0.14, 0.09, 0.10, 0.067};
}

QStringList ConsultaSearch::documentRow(const TDoc &doc)
{
    // Cells in DocumentColumn order: the status through the code-list texts, payment through
    // paymentText, the contact flag as "Contactado" or "Sin Contactar", the item count as a plain
    // integer.
    return {doc.receptionNumber,
            docStatusText(doc.status),
            paymentText(doc.budgetState),
            doc.contacted ? QStringLiteral("Contactado") : QStringLiteral("Sin Contactar"),
            QString::number(doc.itemCount),
            dateTimeText(doc.issueDate),
            dateTimeText(doc.deliveryDate),
            doc.contact,
            doc.contactPhone};
}

QStringList ConsultaSearch::itemRow(const TProductos &item)
{
    return {item.productCode,  item.description,           item.serial,
            item.receiverName, item.receivedAsText,        reasonText(item.reasonCode),
            QString::number(item.quantity)};
}

// Zero in the company's separators, as the amounts of a document are shown ("0,00" or "0.00").
static QString zeroAmountText()
{
    return formatAmountTrimmed(Money());
}

QStringList ConsultaSearch::amountTexts(const TDoc *doc)
{
    // Without a document each line still shows its label, with zero in the amount format.
    if (!doc)
        return {QStringLiteral("Monto Revisión : ") + zeroAmountText(), QStringLiteral("Monto Servicio : ") + zeroAmountText(),
                QStringLiteral("Pago Adelanto  : ") + zeroAmountText()};
    // The service amount is the operation total plus its tax, so 100 and 12 show as 112 in the
    // amount format; the revision total and the advance are shown as stored.
    return {QStringLiteral("Monto Revisión : ") + formatAmountTrimmed(doc->revisionTotal),
            QStringLiteral("Monto Servicio : ") + formatAmountTrimmed(doc->operationTotal + doc->operationTax),
            QStringLiteral("Pago Adelanto : ") + formatAmountTrimmed(doc->advance)};
}

// The labels of amountTexts() with zero amounts, for emptying the fields.
QStringList ConsultaSearch::clearedAmountTexts()
{
    return {QStringLiteral("Monto Revisión : ") + zeroAmountText(), QStringLiteral("Monto Servicio : ") + zeroAmountText(),
            QStringLiteral("Pago Adelanto : ") + zeroAmountText()};
}

// ---- The printed list ---------------------------------------------------------------------

reports::ConsultaFilters ConsultaSearch::reportFilters() const
{
    // Copies the criteria into the printed list's header: codes, names and serial as they stand,
    // the date pairs and ticked boxes turned into the texts the header shows.
    const ConsultaCriteria &c = m_criteria;
    reports::ConsultaFilters f;
    f.clientCode = c.clientCode;
    f.clientName = c.clientName;
    f.employeeCode = c.employeeCode;
    f.employeeName = c.employeeName;
    f.hostProductCode = c.hostProductCode;
    f.hostProductName = c.hostProductName;
    f.serviceProductCode = c.serviceProductCode;
    f.serviceProductName = c.serviceProductName;
    f.serial = c.serial;
    f.issueRange = rangeText(c.issueFrom, c.issueTo);
    f.deliveryRange = rangeText(c.deliveryFrom, c.deliveryTo);
    // Each text but the last ends in " / ", whose last two characters tickedText chops; the last
    // ends in two spaces for the same chop.
    f.statusText = tickedText(c, {{ConsultaBox::Pendientes, QStringLiteral("Pendientes / ")},
                                  {ConsultaBox::Recibidos, QStringLiteral("Recibidos / ")},
                                  {ConsultaBox::Presupuestados, QStringLiteral("Presupuestados / ")},
                                  {ConsultaBox::Servicio, QStringLiteral("Servicio / ")},
                                  {ConsultaBox::Garantia, QStringLiteral("Garantia / ")},
                                  {ConsultaBox::Entregados, QStringLiteral("Entregado / ")},
                                  {ConsultaBox::Finalizados, QStringLiteral("Finalizado / ")},
                                  {ConsultaBox::Anulados, QStringLiteral("Anulado  ")}});
    QStringList contact;
    if (c.box(ConsultaBox::Contactado))
        contact << QStringLiteral("Contactado");
    if (c.box(ConsultaBox::NoContactado))
        contact << QStringLiteral("No Contactado");
    // Built with join, so nothing needs chopping: both boxes give "Contactado / No Contactado",
    // neither gives an empty text.
    f.contactText = contact.join(QStringLiteral(" / "));
    // E.g. Pagado and SinPago ticked give "Pagados / Sin Pagos  ", chopped to "Pagados / Sin
    // Pagos".
    f.paymentText = tickedText(c, {{ConsultaBox::Pagado, QStringLiteral("Pagados / ")},
                                   {ConsultaBox::NoPagado, QStringLiteral("No Pagados / ")},
                                   {ConsultaBox::SinPago, QStringLiteral("Sin Pagos  ")}});
    return f;
}

} // namespace k9
