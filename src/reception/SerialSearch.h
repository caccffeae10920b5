#pragma once

#include "core/Records.h"
#include "reception/CustomerPurchases.h"

#include <QHash>
#include <QList>
#include <QString>

// The serial search: where a serial has been before, among the host suite's sold serials
// (the current period and the closed history periods) or among the serials this module
// received.

namespace k9 {

// The rows found, kept small enough for a million of them: the serial, document and date of
// each row in one shared text, the product and the customer of a row named once for all rows
// that share them.
class SerialRows
{
public:
    void append(const TSeriales &row);
    // A row given by its parts (the search's own way; no TSeriales is built per row).
    void append(QStringView document, QStringView serial, QStringView productCode, QStringView description,
                QStringView customerCode, QStringView customerName, QStringView date, bool fromHost);
    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    void clear();

    TSeriales at(qsizetype i) const;
    QString document(qsizetype i) const;
    QString serial(qsizetype i) const;
    QString productCode(qsizetype i) const;
    QString description(qsizetype i) const;
    QString customerCode(qsizetype i) const;
    QString customerName(qsizetype i) const;
    QDateTime date(qsizetype i) const;
    bool fromHost(qsizetype i) const;

private:
    struct Row
    {
        quint32 text = 0; // where its document, serial and date start in m_text
        quint16 documentLength = 0;
        quint16 serialLength = 0;
        quint16 dateLength = 0;
        bool fromHost = false;
        qint32 product = 0;  // in m_products
        qint32 customer = 0; // in m_customers
    };
    struct Named
    {
        QString code;
        QString name;
    };
    qint32 named(QList<Named> &list, QHash<QString, qint32> &index, QStringView code, QStringView name);

    QList<Row> m_rows;
    QString m_text;
    QList<Named> m_products;
    QHash<QString, qint32> m_productIndex;
    QList<Named> m_customers;
    QHash<QString, qint32> m_customerIndex;
};

struct SerialCriteria
{
    enum class Source { Host = 0, Module = 1 };

    // As typed: a trailing "*" asks for the serials that contain the rest; else the serial
    // itself. Empty (or a lone "*") lists every serial. Case and accents are ignored.
    QString serial;
    Source source = Source::Host;
    bool current = true;  // " Actual": the current period's sales (host source)
    bool history = false; // " Historial": the history periods (host source)
    int fromPeriod = 0;   // "Desde": the first history period; 0 when none is chosen (1)
    int toPeriod = 0;     // "Hasta": the last one; 0 when none is chosen (the last there is)

    // The serial looked for: the typed text without its trailing "*".
    QString searchedText() const { return serial.endsWith(u'*') ? serial.chopped(1) : serial; }
    // Whether "Desde" comes after "Hasta" ("Rango de periodo invalido.").
    bool invalidRange() const;
};

struct SerialSearchResult
{
    SerialRows rows;
    bool cancelled = false; // stopped by the user: the rows found so far are kept
    bool failed = false;    // "Error en la busqueda de seriales." was shown; no rows
    bool refused = false;   // "Rango de periodo invalido." was shown; nothing searched
};

// Where the search reads: empty directories mean the workspace's DirDatos, DirRMA and
// DirHistorialRMA.
struct SerialSearchDirs
{
    QString data;
    QString rma;
    QString history;
};

// The search. The monitor shows the "Buscando...." panel and the meter (the share of the
// serial table read, by row key); between rows a stop request asks "Desea cancelar la
// busqueda?", and Yes ends the search with the rows found so far. When nothing is found (and
// the search was not stopped) it says "Serial \"S\" no encontrado." or "No se encontró
// ningún serial.". A history period whose directory has no sales lines is skipped.
SerialSearchResult searchSerials(const SerialCriteria &criteria, SearchMonitor &monitor,
                                 const SerialSearchDirs &dirs = {});

// The statements of the host search, for whoever must run them elsewhere (the benchmark
// steps them on the bare engine). serialCondition() gives the condition of a typed serial on
// `column` (empty for none), its value in `values` as ":serial"; hostSerialSql() the search
// of the sold serials against the sales lines of `linesTable`, with the values ":kind" (9)
// and ":status" (1) besides.
QString serialCondition(const QString &typed, const QString &column, QVariantMap &values);
// The name a history period's database is attached under while it is searched.
inline const QString kSerialPeriodAlias = QStringLiteral("periodo");
QString hostSerialSql(const QString &linesTable, const QString &condition);

} // namespace k9
