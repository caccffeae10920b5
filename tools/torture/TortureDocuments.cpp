/*
 * Builds and saves the documents and layouts that the torture save loop writes, through
 * ServiceDocument and ServiceSave with the caller's payment and print steps. saveDocument opens
 * the document of a mode on an RMA, requires it to be new or stored as asked, adds each line with
 * its status and runs one save command. saveBudget saves a one-line budget and may reopen it to
 * totalize, while totalizeOrder saves a two-line order totalized at once. loopLayout builds two
 * layouts that differ by one shift, which saveLoopLayout writes.
 */
#include "torture/TortureDocuments.h"

#include "core/CodeLists.h"
#include "core/Globals.h"
#include "data/Workspace.h"
#include "service/ServiceDocument.h"
#include "service/ServiceSave.h"

namespace k9::torture {

namespace {

// A line on the RMA's first product, with the part `partCode` (and its serial) and `status`.
LineEntry partLine(const QString &partCode, const QString &partSerial, const QString &service)
{
    // Every line gets the same technician, fault, price of 25 units and cost of 10 units; only
    // part, serial and service vary.
    LineEntry line;
    line.technicianCode = QStringLiteral("V002");
    line.technicianName = QStringLiteral("Vendedor Dos");
    line.partCode = partCode;
    line.partDescription = QStringLiteral("Repuesto (prueba de cortes)");
    line.service = service;
    line.fault = QStringLiteral("No enciende");
    line.price = Money::fromUnits(25);
    line.cost = Money::fromUnits(10);
    line.partSerial = partSerial;
    return line;
}

bool addLine(ServiceDocument &document, const LineEntry &line, int status)
{
    // Selecting product 0 first puts every line on the RMA's first product.
    document.lines().selectProduct(0);
    if (!document.lines().insert(line))
        return false;
    StatusChoice choice;
    choice.status = status;
    // The status goes to the last shown line, relying on the inserted line being shown last.
    return document.lines().applyStatus(int(document.lines().shownLines().size()) - 1, choice);
}

// The document of `mode` on the RMA `rma`, new when `fresh`, else the one stored, given
// `lines` and saved with `command`.
bool saveDocument(ServiceMode mode, const QString &rma, bool fresh, const QList<QPair<LineEntry, int>> &lines,
                  ServiceCommand command, PaymentStep &payment, PrintStep &print)
{
    ServiceDocument document(mode, options(), paths().DirRMA, paths().DirDatos);
    // Fails when the RMA does not attach as opened or when newness disagrees with fresh. A budget
    // reopened for totalizing must already be stored, and a new order must not be.
    if (!document.open() || document.attachTyped(rma) != ServiceDocument::Attach::Opened || document.isNew() != fresh)
        return false;
    for (const auto &[line, status] : lines)
        if (!addLine(document, line, status))
            return false;
    ServiceSave save(document, payment, print);
    // Only a saved() outcome counts; any other result returns false.
    return save.run(command).saved();
}

} // namespace

bool saveBudget(const QString &rma, bool totalize, PaymentStep &payment, PrintStep &print)
{
    if (!saveDocument(ServiceMode::Budget, rma, true,
                      {{partLine(QStringLiteral("RP-0002"), QString(), QStringLiteral("Cambio de fuente")),
                        BudgetLineStatus::Aprobado}},
                      ServiceCommand::Guardar, payment, print))
        return false;
    // The second save adds no lines and only totalizes the stored budget. Without totalize, the
    // first save's result stands.
    return !totalize || saveDocument(ServiceMode::Budget, rma, false, {}, ServiceCommand::Totalizar, payment, print);
}

bool totalizeOrder(const QString &rma, const QString &partSerial, PaymentStep &payment, PrintStep &print)
{
    return saveDocument(ServiceMode::Service, rma, true,
                        {{partLine(QStringLiteral("RP-0001"), partSerial, QStringLiteral("Cambio de disco")),
                          ServiceLineStatus::Terminado},
                         {partLine(QStringLiteral("RP-0002"), QString(), QStringLiteral("Cambio de fuente")),
                          ServiceLineStatus::Terminado}},
                        ServiceCommand::Totalizar, payment, print);
}

LayoutFile loopLayout(int which)
{
    // which 0 gives shift 0 and any other value 40, so layout 1 puts EMonto1 at Left 160 and
    // Observacion at Top 88 in a 680x480 window.
    const int shift = which == 0 ? 0 : 40;
    const QList<SavedComponent> components{
        {QStringLiteral("EMonto1"), QStringLiteral("TVorelNumberEdit"), QStringLiteral("ScrollBox1"),
         {{QStringLiteral("Left"), 120 + shift}, {QStringLiteral("Top"), 16}, {QStringLiteral("Color"), 8421504}}},
        {QStringLiteral("Observacion"), QStringLiteral("TEdit"), QStringLiteral("ScrollBox1"),
         {{QStringLiteral("Left"), 8}, {QStringLiteral("Top"), 48 + shift}, {QStringLiteral("Hint"), QStringLiteral("Nota ñandú")}}},
    };
    return LayoutFile::fromComponents(components, QSize(640 + shift, 480));
}

bool saveLoopLayout(int which)
{
    // Writes both the configured layout and its backup; checkLayoutFiles checks each on its own,
    // since a cut between the two writes leaves them different.
    return saveItemLayout(loopLayout(which), paths().DirFormaConfig, paths().DirFormaBackup);
}

} // namespace k9::torture
