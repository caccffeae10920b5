/*
 * Plain value builders for the budget and service line tests, touching no database: received
 * items, the entry-area values for three kinds of part, and stored lines as a loader returns them.
 * lotPart starts from plainPart and sizeColourPart starts from lotPart, so each one overrides only
 * the fields that differ.
 */
#pragma once

// A small RMA for the budget/service line tests: three received items and the entry-area
// values of a plain part, a lot part and a size/colour part.
#include "service/ServiceLines.h"
#include "support/MoneyLiterals.h"

namespace k9::test {

// Every item shares reception "00000042", fault "No enciende" and fromHost true; the description
// is "Equipo " plus the code.
inline TProductos receivedItem(qint64 itemKey, const QString &code, const QString &serial)
{
    TProductos p;
    p.itemKey = itemKey;
    p.productCode = code;
    p.serial = serial;
    p.description = QStringLiteral("Equipo ") + code;
    p.receptionNumber = QStringLiteral("00000042");
    p.faults = QStringLiteral("No enciende");
    p.fromHost = true;
    return p;
}

// Items 11 and 13 share product MON-1 and differ only in serial (S1, S3).
inline QList<TProductos> threeItems()
{
    return {receivedItem(11, QStringLiteral("MON-1"), QStringLiteral("S1")),
            receivedItem(12, QStringLiteral("IMP-2"), QStringLiteral("S2")),
            receivedItem(13, QStringLiteral("MON-1"), QStringLiteral("S3"))};
}

// Cost is fixed at 40 whatever the price.
inline LineEntry plainPart(const char *price, const QString &service = QStringLiteral("Cambio de fuente"))
{
    LineEntry e;
    e.technicianCode = QStringLiteral("T01");
    e.technicianName = QStringLiteral("Ana Núñez");
    e.partCode = QStringLiteral("FUE-10");
    e.partDescription = QStringLiteral("Fuente 500W");
    e.service = service;
    e.fault = QStringLiteral("No enciende");
    e.price = m(price);
    e.cost = m("40");
    return e;
}

// Cost is cleared to an empty Money. detailChosen is true only for a non-empty lot, so
// lotPart("5", QString(), 0) shows the "Lote :" caption with nothing chosen.
inline LineEntry lotPart(const char *price, const QString &lot, qint64 lotKey)
{
    LineEntry e = plainPart(price, QStringLiteral("Cambio de pasta"));
    e.partCode = QStringLiteral("PAS-01");
    e.partDescription = QStringLiteral("Pasta térmica");
    e.cost = Money();
    e.detailShown = true;
    e.detailCaption = QStringLiteral("Lote :");
    e.detailChosen = !lot.isEmpty();
    e.detail = lot;
    e.lotKey = lotKey;
    return e;
}

// Reuses the lot fields with lotKey 0, and `detail` holds the chosen size and colour text.
inline LineEntry sizeColourPart(const char *price, const QString &detail)
{
    LineEntry e = lotPart(price, detail, 0);
    e.partCode = QStringLiteral("CAR-01");
    e.partDescription = QStringLiteral("Carcasa");
    e.detailCaption = QStringLiteral("Tallas&&Colores:");
    return e;
}

// A line as the loader hands it over.
inline TPresupuesto storedLine(qint64 itemCode, int lineNumber, const char *price, int status,
                               qint64 key = 0)
{
    TPresupuesto line;
    line.itemCode = itemCode;
    line.lineNumber = lineNumber;
    line.partPrice = m(price);
    line.status = status;
    line.lineKey = key;
    // The service text follows the line number: lineNumber 2 gives "Servicio 2".
    line.service = QStringLiteral("Servicio ") + QString::number(lineNumber);
    return line;
}

} // namespace k9::test
