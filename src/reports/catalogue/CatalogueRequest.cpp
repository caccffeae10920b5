/*
 * Holds the catalogue's shared helpers: which kinds take filters and dates, the default year
 * range, the codes and header texts the ticked status boxes give, and the dispatch of a request to
 * its kind's builder. buildCatalogueReport is the entry point, and the builders themselves tell
 * the user through the sink when they give null.
 */
#include "reports/catalogue/CatalogueKinds.h"

namespace k9::catalogue {

bool hasFilters(ReportKind kind)
{
    // Only kinds 5 and 10 answer false; every other kind takes filters.
    return kind != ReportKind::Existencia && kind != ReportKind::Inventario;
}

bool hasDates(ReportKind kind)
{
    return hasFilters(kind);
}

CatalogueOptions CatalogueOptions::startingOn(const QDate &today)
{
    CatalogueOptions options;
    // Only the range is set, spanning the whole year; every other option keeps its default.
    options.from = QDate(today.year(), 1, 1);
    options.to = QDate(today.year(), 12, 31);
    return options;
}

QList<int> tickedStatuses(const std::array<bool, 8> &statuses)
{
    // Box order, not code order: the sixth box stands for 8 and the seventh for 7, so ticking
    // boxes 1 and 6 gives [1, 8].
    static const int codes[8] = {1, 2, 3, 4, 5, 8, 7, 10};
    QList<int> ticked;
    for (size_t i = 0; i < statuses.size(); ++i)
        if (statuses[i])
            ticked << codes[i];
    return ticked;
}

QString joinedLine(const QStringList &ticked)
{
    const QString line = ticked.join(QString());
    // Suits texts that each end in a two-character separator: {"a, ", "b, "} joins to "a, b, " and
    // loses the final ", " to give "a, b". An empty list gives -2, clamped to 0, so the line is
    // empty.
    return line.left(qMax(0, line.size() - 2));
}

QString statusLine(const std::array<bool, 8> &statuses)
{
    // The names joined by " / ". Cutting the last two characters off the fixed texts would
    // cut "Presupuestados /" to "Presupuestado" when it is the last one ticked.
    static const QString names[8] = {
        QStringLiteral("Pendientes"), QStringLiteral("Recibidos"),  QStringLiteral("Presupuestados"),
        QStringLiteral("Servicio"),   QStringLiteral("Garantia"),   QStringLiteral("Entregado"),
        QStringLiteral("Finalizado"), QStringLiteral("Anulado"),
    };
    QStringList ticked;
    for (size_t i = 0; i < statuses.size(); ++i)
        if (statuses[i])
            ticked << names[i];
    return ticked.join(QStringLiteral(" / "));
}

std::unique_ptr<reports::ReportLayout> buildCatalogueReport(const CatalogueRequest &request,
                                                            const std::shared_ptr<Database> &db,
                                                            const reports::ReportContext &context,
                                                            MessageSink &sink)
{
    // db must not be null: every kind except 2, 3 and 4 dereferences it, and those three take the
    // shared pointer itself.
    switch (request.kind) {
    case ReportKind::Pagos:
        return buildPagos(request, *db, context, sink);
    case ReportKind::Fechas:
        return buildFechas(request, *db, context, sink);
    case ReportKind::General:
        return buildGeneral(request, db, context, sink);
    case ReportKind::Documentos:
        return buildDocumentos(request, db, context, sink);
    case ReportKind::Terceros:
        return buildTerceros(request, db, context, sink);
    case ReportKind::Existencia:
        return buildExistencia(request, *db, context, sink);
    case ReportKind::Citas:
        return buildCitas(request, *db, context, sink);
    case ReportKind::CitasProductos:
        return buildCitasProductos(request, *db, context, sink);
    case ReportKind::Historial:
        return buildHistorial(request, *db, context, sink);
    case ReportKind::Tareas:
        return buildTareas(request, *db, context, sink);
    case ReportKind::Inventario:
        return buildInventario(request, *db, context, sink);
    }
    // Reached only for a value outside the enumerators, such as a cast int of 11, and no message
    // goes to the sink.
    return nullptr;
}

} // namespace k9::catalogue
