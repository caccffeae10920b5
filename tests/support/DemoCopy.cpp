/*
 * Builds the demo workspace once per test program in a temporary directory and copies its tree
 * into each test's root. `demoTemplate` holds a function-local static, so the build runs only on
 * the first call. The build's `Status` is kept, so a failed build returns that same failure from
 * every later copy. The copy walks every entry, hidden ones included, recreating directories and
 * copying files.
 */
#include "support/DemoCopy.h"

#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace k9::test {

namespace {

struct DemoTemplate
{
    QTemporaryDir dir;
    Status built = Status::ok();

    DemoTemplate()
    {
        if (!dir.isValid())
            built = Status::failure(QStringLiteral("No se pudo crear un directorio temporal"));
        else if (Status s = workspace::createWorkspace(dir.path()); !s)
            built = s;
        else
            built = workspace::fillDemoCompany(dir.path());
    }
};

const DemoTemplate &demoTemplate()
{
    // A function-local static: it is built on the first call, and the temporary directory goes
    // away when the program exits.
    static const auto kept = std::make_unique<DemoTemplate>();
    return *kept;
}

} // namespace

Status copyDemoWorkspace(const QString &root)
{
    const DemoTemplate &demo = demoTemplate();
    if (!demo.built)
        return demo.built;
    const QDir source(demo.dir.path());
    const QDir target(root);
    if (!QDir().mkpath(root))
        return Status::failure(QStringLiteral("No se pudo crear ") + root);
    QDirIterator it(source.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString to = target.filePath(source.relativeFilePath(info.filePath()));
        if (info.isDir()) {
            if (!QDir().mkpath(to))
                return Status::failure(QStringLiteral("No se pudo crear ") + to);
        } else if (QFile::exists(to) || !QFile::copy(info.filePath(), to)) {
            return Status::failure(QStringLiteral("No se pudo copiar ") + info.filePath());
        }
    }
    return Status::ok();
}

} // namespace k9::test
