#pragma once

// What the tests of the catalogue's kinds share: a scratch company whose module directory and
// data directory hold only the tables a kind reads, the module connection with the data
// attached (as the window opens it), the report's bands read straight from the layout, and the
// report built for a request with the messages it gave.
#include "data/Catalog.h"
#include "data/Query.h"
#include "reports/catalogue/CatalogueRequest.h"
#include "support/TestWorkspace.h"

#include <QtTest>

namespace k9::test {

// The directories are "RMA" and "Data" under `scratch`; each table is created there unless
// the directory's database has it already.
inline std::shared_ptr<Database> moduleAndData(const ScratchDir &scratch, const QStringList &moduleTables,
                                               const QStringList &dataTables)
{
    for (const auto &[dir, tables] : {std::pair{QStringLiteral("RMA"), moduleTables},
                                      std::pair{QStringLiteral("Data"), dataTables}}) {
        const std::shared_ptr<Database> db = scratch.database(dir);
        for (const QString &table : tables) {
            if (db->hasTable(table))
                continue;
            const TableDef *def = findTableDef(table);
            if (!def || !createTables(*db, {*def})) {
                qWarning("cannot create %s", qPrintable(table));
                return nullptr;
            }
        }
    }
    return Database::openModuleAndData(scratch.dir(QStringLiteral("RMA")), scratch.dir(QStringLiteral("Data")));
}

// One row written into `table` of `db` ("datos.X" is not needed: the data directory has its
// own connection); false, said in the log, when it could not be.
inline bool writeRow(Database &db, const QString &table, const FieldValues &values)
{
    const Status s = insertRow(db, table, values);
    if (!s)
        qWarning("%s: %s", qPrintable(table), qPrintable(s.message()));
    return bool(s);
}

// The bands of a built report in printing order, taken from the layout without the engine.
struct BuiltReport
{
    std::unique_ptr<reports::ReportLayout> layout;
    reports::ReportBand title;
    QList<reports::ReportBand> bands;
    QString bandError;

    // The label `name` of every band that has one, in order.
    QList<reports::ReportLabel> labels(const QString &name) const
    {
        QList<reports::ReportLabel> out;
        for (const reports::ReportBand &band : bands)
            for (const reports::ReportLabel &l : band.labels)
                if (l.name == name)
                    out << l;
        return out;
    }
    QStringList texts(const QString &name) const
    {
        QStringList out;
        for (const reports::ReportLabel &l : labels(name))
            out << l.text;
        return out;
    }
    // The text of the title band's label `name`; "<none>" when the band does not print it.
    QString titleText(const QString &name) const
    {
        for (const reports::ReportLabel &l : title.labels)
            if (l.name == name)
                return l.text;
        return QStringLiteral("<none>");
    }
};

inline reports::ReportContext catalogueContext(const QString &caption)
{
    reports::ReportContext c;
    c.company.NombreEmpresa = QStringLiteral("Servicios Técnicos Ávila, C.A.");
    c.printedAt = QDateTime(QDate::currentDate(), QTime(18, 0));
    c.caption = caption;
    c.title = caption;
    return c;
}

// The report of `request` read through the catalogue; no layout when the kind said why.
inline BuiltReport buildReport(const catalogue::CatalogueRequest &request, const std::shared_ptr<Database> &db,
                               MessageSink &sink)
{
    BuiltReport out;
    out.layout = catalogue::buildCatalogueReport(request, db, catalogueContext(QStringLiteral("Informe")), sink);
    if (!out.layout)
        return out;
    out.layout->begin();
    out.title = out.layout->titleBand();
    reports::ReportBand band;
    while (out.layout->nextBand(band, out.bandError))
        out.bands << band;
    return out;
}

} // namespace k9::test
