// What the desk did after the documents were written: it totalized budgets with the customer's
// payment and service orders with their pending sales. The totalizations run through the
// budget/service save itself, on the committed workspace and on connections of its own, with a
// payment the customer makes, a printer that prints nothing and a clerk who answers the save's
// usual questions; anything else the save says fails the demo. The pending sales of the large
// volumes go through the save's sale writer, in one transaction.

#include "workspace/DemoContext.h"

#include "core/CodeLists.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "service/ServiceDocument.h"
#include "service/ServiceSave.h"

#include <QRandomGenerator>

namespace k9::workspace::demo {

namespace {

// The process-wide settings the save reads (workspace paths, company, tax defaults, module
// options, session), loaded from the demo workspace for the desk's saves and given back after.
class LoadedWorkspace
{
public:
    LoadedWorkspace()
        : m_paths(paths()), m_company(company()), m_tax(taxDefaults()), m_options(options()), m_session(session())
    {
    }
    ~LoadedWorkspace()
    {
        paths() = m_paths;
        company() = m_company;
        taxDefaults() = m_tax;
        options() = m_options;
        session() = m_session;
    }
    LoadedWorkspace(const LoadedWorkspace &) = delete;
    LoadedWorkspace &operator=(const LoadedWorkspace &) = delete;

private:
    WorkspacePaths m_paths;
    CompanyIdentity m_company;
    TaxDefaults m_tax;
    ModuleOptions m_options;
    UserSession m_session;
};

// The clerk: says Yes to the questions a totalization asks on its way and keeps everything
// else it is told, which the demo treats as a failure.
class Clerk : public MessageSink
{
public:
    Answer show(MessageKind kind, const QString &text, MessageButtons buttons) override
    {
        if (buttons == MessageButtons::YesNo) {
            for (const QString &expected : kExpected)
                if (text.startsWith(expected))
                    return Answer::Yes;
        } else if (kind == MessageKind::Information) {
            return Answer::Ok;
        }
        m_unexpected << text;
        return Answer::No;
    }
    bool clean() const { return m_unexpected.isEmpty(); }
    QString said() const { return m_unexpected.join(QStringLiteral(" / ")); }
    void clear() { m_unexpected.clear(); }

private:
    const QStringList kExpected = {QStringLiteral("Desea totalizar el documento?"),
                                   QStringLiteral("La persona contacto del Doc. RMA"),
                                   QStringLiteral("Existen "), QStringLiteral("Desea pagar")};
    QStringList m_unexpected;
};

// The customer pays half by debit card and the rest in cash rounded up to the next ten, and
// takes the change.
class CustomerPayment : public PaymentStep
{
public:
    explicit CustomerPayment(const QString &currency) : m_currency(currency) {}
    PaymentResult takePayment(const PaymentRequest &request) override
    {
        const Money card = Money::fromUnits(request.due.truncatedUnits() / 2);
        const Money rest = request.due - card;
        const qint64 tens = (rest.truncatedUnits() / 10 + 1) * 10;
        const Money cash = Money::fromUnits(tens);
        TFormaPago debit;
        debit.type = PaymentKind::TarjetaDebito;
        debit.code = QStringLiteral("MAESTRO");
        debit.detail = QStringLiteral("Ref. 007731");
        debit.amount = card;
        debit.factor = Money::fromUnits(1);
        TFormaPago notes;
        notes.type = PaymentKind::Efectivo;
        notes.code = m_currency;
        notes.amount = cash;
        notes.factor = Money::fromUnits(1);
        PaymentResult result;
        result.cancelled = false;
        result.lines = {debit, notes};
        result.change = cash - rest;
        return result;
    }

private:
    QString m_currency;
};

class NoPrinter : public PrintStep
{
public:
    PrintResult print(const PrintDocument &, bool) override { return PrintResult::NotPrinted; }
};

// The sale line numbers, the same on every run of the demo.
class DemoRandom : public RandomSource
{
public:
    qint64 below(qint64 bound) override { return m_generator.bounded(bound); }

private:
    QRandomGenerator m_generator{20240611u};
};

Status totalize(const Context &ctx, ServiceMode mode, const QString &rma, Clerk &clerk, PaymentStep &payment,
                RandomSource &random)
{
    const auto failure = [&](const QString &what) {
        return Status::failure(QStringLiteral("RMA ") + rma + QStringLiteral(": ") + what
                               + (clerk.clean() ? QString() : QStringLiteral(" (") + clerk.said() + u')'));
    };
    clerk.clear();
    ServiceDocument document(mode, options(), ctx.dirs.rma, ctx.dirs.data);
    if (!document.open() || document.attachTyped(rma) != ServiceDocument::Attach::Opened || document.isNew())
        return failure(QStringLiteral("no se pudo abrir su documento"));
    NoPrinter printer;
    ServiceSave save(document, payment, printer, random);
    const ServiceSaveOutcome outcome = save.run(ServiceCommand::Totalizar);
    if (!outcome.saved() || !clerk.clean())
        return failure(QStringLiteral("no se pudo totalizar su documento"));
    return Status::ok();
}

Status writePendingSales(const Context &ctx, RandomSource &random)
{
    if (ctx.pendingSales.isEmpty())
        return Status::ok();
    Status status = Status::ok();
    const std::shared_ptr<Database> db = Database::openModuleAndData(ctx.dirs.rma, ctx.dirs.data, &status);
    if (!db)
        return status;
    Transaction transaction(*db);
    if (!transaction.beginStatus())
        return transaction.beginStatus();
    SaleSerialNumbers numbers;
    for (const PendingSaleInput &sale : ctx.pendingSales) {
        PendingSaleResult written;
        bool headerFailed = false;
        if (Status s = writePendingSale(*db, options(), sale, random, written, headerFailed, numbers); !s)
            return Status::failure(QStringLiteral("RMA ") + sale.rma + QStringLiteral(": ") + s.message());
    }
    return transaction.commit();
}

} // namespace

Status writeDeskSaves(Context &ctx)
{
    LoadedWorkspace restored;
    Clerk clerk;
    MessageSinkGuard guard(&clerk);
    if (loadWorkspace(ctx.dirs.root) != StartupResult::Ready)
        return Status::failure(QStringLiteral("La demostración no carga: ") + clerk.said());
    // The administrator made the demo's documents.
    session().CodigoUsuario = 1;
    session().UsuarioActual = ctx.userName;

    DemoRandom random;
    CustomerPayment payment(ctx.defaultCurrency);
    for (const QString &rma : ctx.budgetsToTotalize)
        if (Status s = totalize(ctx, ServiceMode::Budget, rma, clerk, payment, random); !s)
            return s;
    for (const QString &rma : ctx.ordersToTotalize)
        if (Status s = totalize(ctx, ServiceMode::Service, rma, clerk, payment, random); !s)
            return s;
    return writePendingSales(ctx, random);
}

} // namespace k9::workspace::demo
