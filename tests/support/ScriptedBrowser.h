#pragma once

// The lookup browser of window tests: remembers what it was asked to show and chooses a row,
// by its place on the first page or by the key it hands back.
#include "queries/Lookup.h"
#include "queries/LookupBrowser.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace k9::test {

class ScriptedRunner : public BrowserRunner
{
public:
    int choose = -1;       // the row of the first page to choose (-1: none)
    QString chooseKey;     // when set: the row whose key this is, wherever it stands
    QList<int> kinds;
    QStringList captions;
    QList<QStringList> keys; // the keys each browser offered

    LookupResult run(LookupBrowser &browser) override
    {
        kinds << browser.kindNumber();
        captions << browser.caption();
        browser.setPageRows(chooseKey.isEmpty() ? 10 : 1000);
        if (browser.mode() == LookupBrowser::Mode::Page)
            browser.refill();
        QStringList offered;
        for (const BrowserRow &row : browser.rows())
            offered << row.key;
        keys << offered;
        const int row = chooseKey.isEmpty() ? choose : int(offered.indexOf(chooseKey));
        return row >= 0 && row < browser.rows().size() ? browser.choose(row) : LookupResult();
    }
};

} // namespace k9::test
