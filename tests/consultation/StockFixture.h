#pragma once

// A company data directory with a few products in the service deposit: lots, decimal and
// whole stock, a stock row whose product is missing, and stock kept in another deposit.
#include "data/Catalog.h"
#include "data/Query.h"
#include "support/MoneyLiterals.h"
#include "support/TestWorkspace.h"

#include <QtTest>

namespace k9::test {

struct StockFixture
{
    static constexpr qint64 kServiceDeposit = 2;
    static constexpr qint64 kOtherDeposit = 1;

    ScratchDir scratch;
    QString dataDir;
    std::shared_ptr<Database> db;

    // Fills the directory; false (with the failure reported) when a row could not be written.
    bool build()
    {
        dataDir = scratch.dir(QStringLiteral("Data"));
        db = scratch.database(QStringLiteral("Data"));
        for (const char *t : {"SInventario", "SDepositos", "SInvDep"})
            if (!createTables(*db, {*findTableDef(QString::fromLatin1(t))}))
                return false;
        return deposit(kOtherDeposit, "PRINCIPAL") && deposit(kServiceDeposit, "DEPOSITO DE SERVICIO")
               // Decimal stock in two lots, and more of it in the other deposit.
               && product("A-100", "Pasta térmica", true) && stock("A-100", kServiceDeposit, "L1", "1.5", "1.5")
               && stock("A-100", kServiceDeposit, "L2", "1234.25", "1234")
               && stock("A-100", kOtherDeposit, "", "50", "50")
               // Whole stock, no lot.
               && product("B-200", "Cable de poder", false) && stock("B-200", kServiceDeposit, "", "3", "2")
               // A stock row of a product that is no longer in SInventario.
               && stock("C-300", kServiceDeposit, "", "4", "4")
               // A product with no stock in the service deposit.
               && product("D-400", "Ñandú de peluche", false) && stock("D-400", kOtherDeposit, "", "7", "7");
    }

    bool deposit(qint64 code, const char *name)
    {
        return write(QStringLiteral("SDepositos"),
                     {{QStringLiteral("FDP_CODIGO"), code}, {QStringLiteral("FDP_DESCRIPCION"), QString::fromUtf8(name)}});
    }
    bool product(const char *code, const char *name, bool decimal)
    {
        return write(QStringLiteral("SInventario"), {{QStringLiteral("FI_CODIGO"), QString::fromUtf8(code)},
                                                     {QStringLiteral("FI_DESCRIPCION"), QString::fromUtf8(name)},
                                                     {QStringLiteral("FI_EXISTDECIMAL"), decimal}});
    }
    bool stock(const char *code, qint64 deposit, const char *lot, const char *stock, const char *detailed)
    {
        static qint64 lotKey = 0;
        return write(QStringLiteral("SInvDep"), {{QStringLiteral("FT_TIPO"), 4},
                                                 {QStringLiteral("FT_CODIGODEPOSITO"), deposit},
                                                 {QStringLiteral("FT_CODIGOPRODUCTO"), QString::fromUtf8(code)},
                                                 {QStringLiteral("FT_LOTE"), QString::fromUtf8(lot)},
                                                 {QStringLiteral("FT_LOTEAUTOINCREMENT"), ++lotKey},
                                                 {QStringLiteral("FT_EXISTENCIA"), QVariant::fromValue(m(stock))},
                                                 {QStringLiteral("FT_EXISTENCIADETALLADA"),
                                                  QVariant::fromValue(m(detailed))}});
    }
    bool write(const QString &table, const FieldValues &values)
    {
        const Status s = insertRow(*db, table, values);
        if (!s)
            qWarning("%s: %s", qPrintable(table), qPrintable(s.message()));
        return bool(s);
    }
};

} // namespace k9::test
