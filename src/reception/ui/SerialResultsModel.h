#pragma once

#include "reception/SerialSearch.h"

#include <QAbstractTableModel>

namespace k9 {

// The rows of the serial search as the list shows them: "Documento", "Cliente", "Serial",
// "Producto" (code "-" description), "Fecha". Without rows it holds the one row "$". The
// rows are drawn only as they come into view, so a million of them show at once.
class SerialResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit SerialResultsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setRows(SerialRows rows);
    void clear() { setRows(SerialRows()); }
    const SerialRows &rows() const { return m_rows; }
    bool hasRows() const { return !m_rows.isEmpty(); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    SerialRows m_rows;
};

} // namespace k9
