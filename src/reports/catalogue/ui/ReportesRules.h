#pragma once

#include "core/Messages.h"
#include "data/Database.h"
#include "data/Status.h"
#include "queries/consultation/StockSearch.h"
#include "reports/ReportExport.h"
#include "reports/catalogue/CatalogueRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What the catalogue window decides without showing anything: the tables a kind opens, the
// message of an engine failure, the export choices and the file name rule, and the service
// inventory's product look-up of kind 10's range.

namespace k9::catalogue {

// The tables a kind reads (module tables first, then the company's).
QStringList kindTables(ReportKind kind);
// Opens them on `db`; the first one that cannot be opened answers the engine's message.
Status openKindTables(const std::shared_ptr<Database> &db, ReportKind kind);
// "Se ha presentado un error durante la ejecución del programa : " + program + line break +
// "Error : " + message.
QString engineErrorText(const QString &program, const QString &message);

// One choice of the export panel's "Tipo".
struct ExportChoice
{
    QString caption; // "Ascii", "Documento", "Excel", "Html", "k9 Visor", "PDF"
    reports::ExportKind kind = reports::ExportKind::Text;
};
const QList<ExportChoice> &exportChoices();

inline constexpr int kExportNameLength = 15;
// The name the panel offers: the caption without trailing blanks, cut to 15 characters.
QString exportNameFor(const QString &caption);
// A name that stays inside the reports directory: not empty, no "/" or "\", no leading ".".
bool isPlainFileName(const QString &name);
// Writes `output` as `directory`/`name` + the kind's extension (the directory created when
// missing) and says where, or warns "El archivo no puede ser grabado." (a name that is not
// a plain file name writes nothing).
bool exportToDirectory(const reports::ReportOutput &output, reports::ExportKind kind, const QString &directory,
                       const QString &name, MessageSink &sink);

// A product of k9RMAInventario by its code (the stored code, else the one the text collation
// takes for it); its FIR_CODIGO and FIR_DESCRIPCION. A failed read is said and sets `failed`.
std::optional<StockProduct> serviceProduct(Database &db, const QString &code, bool *failed);

} // namespace k9::catalogue
