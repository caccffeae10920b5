#pragma once

#include "queries/consultation/ConsultaSearch.h"

// What the bare engine steps beside the consultation's search (and the catalogue's general
// report, which runs it): the plain join of receptions and their items, every column, with the
// search's conditions, in document order.

namespace k9::bench {

inline SearchStatement plainConsultaStatement(const ConsultaCriteria &criteria)
{
    return consultaConditions(QString(), criteria)
        .statement(QStringLiteral("SELECT * FROM k9Recepcion, k9DetalleRecepcion WHERE (RMA_AUTOINC = RMD_AUTOINCRMA)"),
                   QStringLiteral(" ORDER BY RMA_AUTOINC"));
}

} // namespace k9::bench
