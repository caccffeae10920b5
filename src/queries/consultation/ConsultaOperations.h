#pragma once

#include "core/CodeIndex.h"
#include "core/Money.h"
#include "data/Database.h"
#include "data/Status.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <array>

// The operation the consultation shows beside a document: the budget for "Presupuestado"; the
// service, warranty and warranty-and-service orders for 4, 5 and 6; for 7 to 10 the first of
// those three kinds the document has (the lowest); none for any other status. Of two
// operations of one kind the first written counts. Operations belong to a document by its code
// (FRI_DOCRMA). A small search looks each document's operations up by one prepared statement
// bound again; a large one reads them whole first, in one pass, as ConsultaNames does the names.

namespace k9 {

struct ConsultaOperation
{
    int type = 0;            // FRI_TIPO
    int payment = 0;         // FRI_STATUS
    bool approved = false;   // FRI_APROBADO
    bool contacted = false;  // FRI_STATUSCONTACTO
    Money gross;             // FRI_TOTALBRUTO
    Money tax;               // FRI_IMPUESTOMONTO
    QString number;          // FRI_DOCUMENTO
};

class ConsultaOperations
{
public:
    ConsultaOperations(Database &db, bool readWhole);

    // The operation of the document `code` (UTF-8; a document without a code has none) in
    // `docStatus`; null when it has none.
    const ConsultaOperation *of(QByteArrayView code, int docStatus);
    const Status &status() const { return m_status; }

private:
    // Where the first written operation of each kind 1 to 4 is in m_operations, plus one;
    // 0: none.
    using Kinds = std::array<qsizetype, 4>;

    void keep(Kinds &kinds, ConsultaOperation op);
    const Kinds &kindsOf(QByteArrayView code);

    Database &m_db;
    bool m_whole;
    QList<ConsultaOperation> m_operations;
    CodeIndex m_documents;     // read whole: where each document's kinds are in m_kinds
    QList<Kinds> m_kinds;
    Kinds m_looked{}; // the last document looked up one by one
    Status m_status = Status::ok();
};

} // namespace k9
