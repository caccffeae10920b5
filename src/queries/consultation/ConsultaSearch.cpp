#include "queries/consultation/ConsultaSearch.h"

namespace k9 {

bool ConsultaCriteria::active() const
{
    return false;
}

QString filterStatusText(const ConsultaCriteria &criteria)
{
    return criteria.active() ? QStringLiteral("Filtro activado") : QStringLiteral("Filtro no activado");
}

SearchStatement consultaStatement(const QString &, const ConsultaCriteria &)
{
    return {};
}

ConsultaSearch::ConsultaSearch(std::shared_ptr<Database> db)
    : m_db(std::move(db))
{
}

bool ConsultaSearch::search(const QString &, SearchMonitor &, MessageSink &)
{
    return false;
}

void ConsultaSearch::clear()
{
    m_documents.clear();
    m_items.clear();
    m_criteria.clear();
    m_sortColumn = -1;
}

QList<TProductos> ConsultaSearch::itemsOf(const TDoc &) const
{
    return {};
}

void ConsultaSearch::updateDocument(int row, const TDoc &doc)
{
    if (row >= 0 && row < m_documents.size())
        m_documents[row] = doc;
}

void ConsultaSearch::sortBy(int) {}

QStringList ConsultaSearch::documentColumns() { return {}; }
QList<double> ConsultaSearch::documentFractions() { return {}; }
QStringList ConsultaSearch::itemColumns() { return {}; }
QList<double> ConsultaSearch::itemFractions() { return {}; }
QStringList ConsultaSearch::documentRow(const TDoc &) { return {}; }
QStringList ConsultaSearch::itemRow(const TProductos &) { return {}; }
QStringList ConsultaSearch::amountTexts(const TDoc *) { return {}; }

reports::ConsultaFilters ConsultaSearch::reportFilters() const
{
    return {};
}

} // namespace k9
