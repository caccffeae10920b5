#pragma once

#include "printformats/PrintDocument.h"
#include "reception/ReceptionPrint.h"
#include "service/ServiceLines.h"

#include <optional>

namespace k9 {

class Database;

// "&Reimpresion" of the budget/service window without the window: a stored operation printed
// again from what its tables hold (the RMA and its items, the operation's totals and lines),
// the same records a save prints, handed to the print formats of kind 29 or 30.
class ServiceReprint
{
public:
    // `db` is the module connection with the company data directory attached as "datos".
    ServiceReprint(Database &db, ServiceMode mode, PrintStep &print);

    // The records of operation `key`; nothing after its message ("Archivo sin información.",
    // "Error al obtener productos del documento \"<RMA>\".", "Error .").
    std::optional<PrintDocument> document(qint64 key);
    // The document printed as a reprint; false when nothing was printed.
    bool run(qint64 key);

private:
    Database &m_db;
    ServiceMode m_mode;
    PrintStep &m_print;
};

} // namespace k9
