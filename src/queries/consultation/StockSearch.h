#pragma once

#include "core/Money.h"
#include "core/SearchMonitor.h"
#include "data/Database.h"
#include "reports/Tk9RExistencia_Rep.h"
#include "service/SearchConditions.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The stock of the service deposit (the host warehouse FC_DEPOSITOSERV) without a window:
// the deposit's name, the products of the code range, the search of the stock rows and the
// stock of one product. It only reads the company data directory's SDepositos, SInvDep and
// SInventario. The report catalogue's stock list runs the same search.

namespace k9 {

// A product of SInventario as the stock window takes it.
struct StockProduct
{
    QString code;        // FI_CODIGO as stored
    QString description; // FI_DESCRIPCION
    bool decimalStock = false; // FI_EXISTDECIMAL
};

// What a search found. A stop asked by the user keeps the rows found so far.
struct StockResult
{
    QList<TExistencia> rows;
    bool cancelled = false;
    bool failed = false;
};

// A product's stock in the deposit, over all its lots.
struct ProductStock
{
    Money stock;         // sum of FT_EXISTENCIA
    Money detailedStock; // sum of FT_EXISTENCIADETALLADA
    bool found = false;  // some stock row holds the product
};

inline const QString kStockSearchFailed =
    QStringLiteral("Error al consultar la existencia, verifique que la tabla SInvDep no se encuentre abierta.");
inline const QString kNotFoundDescription = QStringLiteral("NO ENCONTRADA");

class StockSearch
{
public:
    // `data`: the company data directory's connection; `deposit`: FC_DEPOSITOSERV.
    StockSearch(std::shared_ptr<Database> data, qint64 deposit);
    // On the workspace's data directory and options.
    static StockSearch current();

    qint64 deposit() const { return m_deposit; }
    // EDep1 and EDep2: FDP_DESCRIPCION of the deposit; empty when it is missing (a failed
    // read is said first).
    QString depositName() const;

    // The product whose code is `code`: the stored code first, else the one the text
    // collation takes for it (case and accents aside), so that what follows works on the
    // stored code. Nothing when there is none; a failed read is said and sets `failed`.
    std::optional<StockProduct> product(const QString &code, bool *failed = nullptr) const;

    // The statement of a search over the code range (empty codes set no bound; the same code
    // twice, equality; two codes, from the first to the second): every stock row of the
    // deposit, whatever its kind. Deposit -1 (the option unset) sums the stock per product,
    // still within deposit -1, which holds none: it lists nothing, and has no lots to name.
    // `schema` names where the company data tables are ("datos" on the module connection);
    // empty, the connection's own database.
    static SearchStatement statement(qint64 deposit, const QString &from, const QString &to,
                                     const QString &schema = QString());
    // The rows of a statement() read whole from `db`, named as search() names them.
    static Status readRows(Database &db, const SearchStatement &statement, QList<TExistencia> &rows);
    // FDP_DESCRIPCION of `deposit` in `db` (tables in `schema` as for statement()); empty
    // when the deposit is missing.
    static Status depositNameIn(Database &db, qint64 deposit, const QString &schema, QString &name);
    // "&Buscar": one row per deposit, product and lot, in code and lot order, named with
    // FI_DESCRIPCION (+ " - " + FT_LOTE for a lot), or "NO ENCONTRADA" with whole-number
    // figures when the product is missing. The monitor shows the panel and the meter and may
    // stop it between rows ("Desea cancelar la busqueda?"). A failure says
    // kStockSearchFailed and gives no rows.
    StockResult search(const QString &from, const QString &to, SearchMonitor &monitor) const;

    // The stock of `code` over all its lots in the deposit (stock kind 4). A failed read is
    // said and gives nothing.
    std::optional<ProductStock> stockOf(const QString &code) const;

    // A stock figure as the lists and the editor show it: two decimals for decimal stock,
    // none otherwise.
    static QString figureText(const TExistencia &row, Money value);

private:
    std::shared_ptr<Database> m_data;
    qint64 m_deposit = -1;
};

// "Desde Producto" (tag 1) and "Hasta Producto" (tag 2): the codes and their names ("..."
// when none). Messages go to messages().
class StockRange
{
public:
    enum Tag { Desde = 1, Hasta = 2 };

    explicit StockRange(const StockSearch &search) : m_search(search) {}

    QString code(int tag) const { return field(tag).code; }
    QString name(int tag) const { return field(tag).name; }

    // Typing in a field: its name becomes "...".
    void edited(int tag);
    // A code left in a field or chosen by its lookup: empty, the name "..."; found, the
    // stored code and its name, copied into the other field when that one is empty; not
    // found, "Código invalido.", the name "..." and the field emptied. Answers whether a
    // product was found.
    bool enter(int tag, const QString &code);
    // Both fields set to `code` and `name` (from the budget window); nothing is looked up.
    void preset(const QString &code, const QString &name);

    static QString dots() { return QStringLiteral("..."); }

private:
    struct Field
    {
        QString code;
        QString name = dots();
    };
    Field &field(int tag) { return tag == Hasta ? m_to : m_from; }
    const Field &field(int tag) const { return tag == Hasta ? m_to : m_from; }

    const StockSearch &m_search;
    Field m_from;
    Field m_to;
};

} // namespace k9
