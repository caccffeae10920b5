#pragma once

// A loaded demo workspace whose module directory defines user-defined item fields: the fixture
// of the tests of the item window's layout and of its designer.
#include "data/Query.h"
#include "data/Startup.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <initializer_list>

namespace k9::test {

struct FieldSpec
{
    const char *field; // "RMD_ZCAMPO" + n
    const char *title; // UTF-8
    const char *type;  // UTF-8, "Numerico", "Alfanumérico", ...
    bool placed = false; // shown by a control named as its title
};

// Creates the demo workspace in `root`, loads it and defines `fields`.
inline bool loadWorkspaceWithFields(const QString &root, std::initializer_list<FieldSpec> fields)
{
    if (!workspace::createWorkspace(root) || !workspace::fillDemoCompany(root) || loadWorkspace(root) != StartupResult::Ready)
        return false;
    auto rma = Database::open(paths().DirRMA, Database::OpenMode::Existing);
    for (const FieldSpec &f : fields) {
        const QString title = QString::fromUtf8(f.title);
        if (!insertRow(*rma, QStringLiteral("k9DetalleRecepcionConfig"),
                       {{QStringLiteral("FS_CAMPO"), QString::fromLatin1(f.field)},
                        {QStringLiteral("FS_NOMCOMP"), f.placed ? title : QString()},
                        {QStringLiteral("FS_USACOMP"), f.placed},
                        {QStringLiteral("FS_TITULO"), title},
                        {QStringLiteral("FS_TIPO"), QString::fromUtf8(f.type)}}))
            return false;
    }
    return true;
}

// The control that shows `field` (FS_NOMCOMP) while one is in use (FS_USACOMP), else empty; "?"
// when there is no such definition.
inline QString fieldControl(const QString &field)
{
    auto db = Database::open(paths().DirRMA, Database::OpenMode::Existing);
    Query q(*db);
    q.run(QStringLiteral("SELECT FS_NOMCOMP, FS_USACOMP FROM k9DetalleRecepcionConfig WHERE FS_CAMPO = :f"),
          {{QStringLiteral(":f"), field}});
    if (!q.next())
        return QStringLiteral("?");
    return q.boolean(QStringLiteral("FS_USACOMP")) ? q.text(QStringLiteral("FS_NOMCOMP")) : QString();
}

} // namespace k9::test
