#include "torture/TortureSaves.h"

#include "config/ModuleConfiguration.h"
#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "data/TableHelpers.h"
#include "reception/ReceptionSave.h"
#include "reception/StoredReceptions.h"
#include "torture/TortureDocuments.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>

namespace k9::torture {

namespace {

// Says Yes to every question and keeps the errors and warnings, which the loop counts as a
// failed save.
class YesClerk : public MessageSink
{
public:
    Answer show(MessageKind kind, const QString &text, MessageButtons buttons) override
    {
        if (buttons == MessageButtons::YesNo)
            return Answer::Yes;
        if (kind == MessageKind::Warning || kind == MessageKind::Error)
            m_complaints << text;
        return Answer::Ok;
    }
    QStringList take() { return std::exchange(m_complaints, {}); }

private:
    QStringList m_complaints;
};

// The customer pays exactly what is due, in cash.
class CashPayment : public PaymentStep
{
public:
    PaymentResult takePayment(const PaymentRequest &request) override
    {
        TFormaPago cash;
        cash.type = PaymentKind::Efectivo;
        cash.code = QStringLiteral("BS");
        cash.amount = request.due;
        cash.factor = Money::fromUnits(1);
        PaymentResult result;
        result.cancelled = false;
        result.lines = {cash};
        return result;
    }
};

class NoPrinter : public PrintStep
{
public:
    PrintResult print(const PrintDocument &, bool) override { return PrintResult::NotPrinted; }
};

constexpr int kItemsPerDocument = 3;

// An item of a demo product as the clerk receives it for repair (the other fields keep the
// form's defaults); charged: the revision is paid on Procesar.
TRMAReg receivedItem(const QString &serial, bool charged)
{
    TRMAReg item;
    item.productCode = QStringLiteral("EQ-0001");
    item.fromHost = true;
    item.serial = serial;
    item.quantity = 1;
    item.receptionDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    item.revisionAmount = charged ? Money::fromUnits(10) : Money();
    item.faults = QStringLiteral("No enciende (prueba de cortes)");
    item.receiverCode = QStringLiteral("V002");
    return item;
}

ReceptionDocument newReception(const QString &serialBase, bool charged)
{
    ReceptionDocument doc;
    doc.reset(nextDocumentNumber(LeerOpcionEntera(QStringLiteral("FC_RMA"))));
    doc.setCustomer({QStringLiteral("C0000001"), QStringLiteral("Inversiones El Ávila, C.A."), QStringLiteral("Caracas"),
                     QStringLiteral("0212-5550101")},
                    true);
    for (int k = 1; k <= kItemsPerDocument; ++k)
        doc.insertItem(receivedItem(serialBase + QStringLiteral("-%1").arg(k), charged));
    return doc;
}

// The key of the stored reception `code`; empty when it cannot be read.
QString receptionKey(const QString &code)
{
    const auto db = Database::open(paths().DirRMA, Database::OpenMode::Existing);
    if (!db)
        return QString();
    Query q(*db);
    if (!q.run(QStringLiteral("SELECT RMA_AUTOINC FROM k9Recepcion WHERE RMA_CODIGO = :c"), {{QStringLiteral(":c"), code}})
        || !q.next())
        return QString();
    return QString::number(q.integer(QStringLiteral("RMA_AUTOINC")));
}

// The configuration save with one option changed: the days to finish an order flip between
// two values; the next numbers go back as loaded.
bool saveConfiguration(int round)
{
    ModuleConfiguration configuration;
    if (!configuration.load())
        return false;
    ConfigurationValues typed = configuration.values();
    typed.options.FC_FECHATERMINO = 5 + round % 2;
    return configuration.save(typed, {});
}

} // namespace

int documentsOfRounds(int first, int count)
{
    // Per step: a reception in each of the first three, none for the configuration, a
    // reception with a budget, a reception with a service order, none for the layout.
    constexpr int kDocuments[kLoopSteps] = {1, 1, 1, 0, 2, 2, 0};
    int documents = 0;
    for (int round = first; round < first + count; ++round)
        documents += kDocuments[round % kLoopSteps];
    return documents;
}

LoopFigures runSaveLoop(const LoopSettings &settings)
{
    QTextStream out(stdout);
    YesClerk clerk;
    MessageSinkGuard guard(&clerk);
    LoopFigures figures;
    if (loadWorkspace(settings.root) != StartupResult::Ready) {
        out << "no se pudo cargar " << settings.root << ": " << clerk.take().join(QStringLiteral(" / ")) << Qt::endl;
        figures.failed = 1;
        return figures;
    }
    session().CodigoUsuario = 1;
    session().UsuarioActual = QStringLiteral("torture");
    out << "ready" << Qt::endl;

    CashPayment payment;
    NoPrinter printer;
    const Salesman salesman{QStringLiteral("V002"), QStringLiteral("Vendedor Dos")};
    const qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    for (int round = settings.firstRound; settings.count < 0 || round < settings.firstRound + settings.count; ++round) {
        const QString serialBase = kSerialPrefix + settings.tag + u'-' + QString::number(stamp) + u'-' + QString::number(round);
        // The mix: Guardar, Procesar with payment (then voided one time in three), the
        // configuration save, a budget (every other one then totalized and paid) and a
        // totalized service order each on an RMA processed for it, the item-form layout (the
        // two layouts in turns).
        const int step = settings.processOnly ? 1 : round % kLoopSteps;
        QElapsedTimer timer;
        timer.start();
        bool ok = true;
        if (step == 3) {
            ok = saveConfiguration(round);
        } else if (step == 6) {
            ok = saveLoopLayout(round / kLoopSteps % 2);
        } else {
            const bool process = step != 0;
            ReceptionDocument doc = newReception(serialBase, process);
            ReceptionSave save(payment, printer);
            const SaveOutcome outcome = save.run(process ? SaveCommand::Procesar : SaveCommand::Guardar, doc, salesman);
            ok = outcome.saved();
            if (ok && step == 2 && round % 3 == 2) {
                StoredReceptions stored;
                ok = stored.voidDocument(receptionKey(outcome.number), outcome.number);
            }
            if (ok && step == 4)
                ok = saveBudget(outcome.number, round / kLoopSteps % 2 == 1, payment, printer);
            if (ok && step == 5)
                ok = totalizeOrder(outcome.number, serialBase + QStringLiteral("-P"), payment, printer);
        }
        figures.longestMs = std::max(figures.longestMs, timer.elapsed());
        const QStringList complaints = clerk.take();
        if (ok && complaints.isEmpty()) {
            ++figures.saved;
        } else {
            ++figures.failed;
            QTextStream(stderr) << "fallo en la vuelta " << round << ": " << complaints.join(QStringLiteral(" / ")) << Qt::endl;
        }
    }
    out << "saved " << figures.saved << " failed " << figures.failed << " longest " << figures.longestMs << Qt::endl;
    return figures;
}

} // namespace k9::torture
