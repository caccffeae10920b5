#pragma once

#include <QObject>
#include <QSet>

namespace k9 {

class TVorelList;

// Keeps the columns of a headed list sized from the rows it shows (text split at tabs) and
// within the list's width. A `whole` column (amounts, quantities, numbers) is as wide as its
// widest cell and its caption, and never narrower than it started: it is never cut. A text
// column takes what its content needs up to
// its starting width, more when the list has room, less when the whole columns need it; longer
// text is drawn elided with "…". Refits when the list changes size; call fit() after
// the rows change.
class ColumnFitter : public QObject
{
public:
    // Starts fitting `list` (owned by it); the starting widths are the header's sections now.
    static ColumnFitter *attach(TVorelList *list, const QSet<int> &whole);

    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ColumnFitter(TVorelList *list, const QSet<int> &whole);

    TVorelList *m_list;
    QSet<int> m_whole;
    QList<int> m_start;
};

} // namespace k9
