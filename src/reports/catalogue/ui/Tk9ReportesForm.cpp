// The catalogue window: its connection and tables, the button bar and the runs of
// "&Preliminar" and "&Impresora" (the options pages are in ReportesOptions.cpp, the export
// panel in ReportesExport.cpp).
#include "reports/catalogue/ui/Tk9ReportesForm.h"

#include "core/Globals.h"
#include "data/Workspace.h"
#include "queries/ui/LookupWindows.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reports/catalogue/ui/ReportesRules.h"
#include "reports/catalogue/ui/Tk9RFiltrosForm.h"
#include "reports/ui/ReportOutputs.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>

namespace k9 {

using namespace receptionui;

namespace {

// Kind 10 finds its range in the service inventory, kind 5 in the host's.
StockRange::Finder rangeFinder(catalogue::ReportKind kind, const std::shared_ptr<Database> &db,
                               const StockSearch &stock)
{
    // The Inventario finder copies the shared connection, so it keeps the database alive on its
    // own. The other finder holds `stock` by reference, so that StockSearch must outlive the
    // finder. Here it is m_stock, which is declared, and so constructed, just before m_range.
    if (kind == catalogue::ReportKind::Inventario)
        return [db](const QString &code, bool *failed) { return catalogue::serviceProduct(*db, code, failed); };
    return [&stock](const QString &code, bool *failed) { return stock.product(code, failed); };
}

} // namespace

// The kind's tables are opened only when the connection came up. Either failure shows the engine
// text, with the executable's file name in front, and answers null, so a caller must check the
// result before showing anything.
Tk9ReportesForm *Tk9ReportesForm::create(catalogue::ReportKind kind, QWidget *parent)
{
    Status status = Status::ok();
    // When the connection cannot be opened, `status` carries the reason that the error message
    // reports.
    std::shared_ptr<Database> db = Database::openModuleAndData(paths().DirRMA, paths().DirDatos, &status);
    if (db)
        status = catalogue::openKindTables(db, kind);
    if (!db || !status) {
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        messages().error(catalogue::engineErrorText(program, status.message()));
        return nullptr;
    }
    return new Tk9ReportesForm(kind, std::move(db), parent);
}

Tk9ReportesForm::Tk9ReportesForm(catalogue::ReportKind kind, std::shared_ptr<Database> db, QWidget *parent)
    : TEForm(parent),
      m_kind(kind),
      m_db(std::move(db)),
      m_stock(m_db, options().FC_DEPOSITOSERV),
      m_range(rangeFinder(kind, m_db, m_stock))
{
    setObjectName(QStringLiteral("k9ReportesForm"));
    // The window runner is always created; runner() falls back to it whenever no runner has been
    // set from outside.
    m_windowRunner = std::make_unique<WindowBrowserRunner>(this);
    auto *layout = new QHBoxLayout(this);
    // The window takes the layout's size hint, so it fits each kind's options page, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(buildOptions(), 1);
    layout->addWidget(buildButtons(), 0, Qt::AlignTop);
    buildExportPanel();
}

Tk9ReportesForm::~Tk9ReportesForm() = default;

QWidget *Tk9ReportesForm::buildButtons()
{
    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("PanelBotones"));
    auto *v = new QVBoxLayout(m_buttons);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(7);
    m_bPreliminar = button(QStringLiteral("BPreliminar"), QStringLiteral("&Preliminar"), m_buttons);
    m_bImpresora = button(QStringLiteral("BImpresora"), QStringLiteral("&Impresora"), m_buttons);
    m_bFiltrar = button(QStringLiteral("BFiltrar"), QStringLiteral("&Filtrar"), m_buttons);
    m_bExportar = button(QStringLiteral("BExportar"), QStringLiteral("&Exportar"), m_buttons);
    m_bSalir = button(QStringLiteral("BSalir"), QStringLiteral("&Salir"), m_buttons);
    // Tags follow the loop's order: Preliminar 0, Impresora 1, Filtrar 2, Exportar 3, Salir 4.
    int tag = 0;
    for (QPushButton *b : {m_bPreliminar, m_bImpresora, m_bFiltrar, m_bExportar, m_bSalir}) {
        b->setProperty("tag", tag++);
        v->addWidget(b);
    }
    v->addStretch(1);
    // filtrar() checks hasFilters again, so the dialog never opens for a kind without filters,
    // even if the slot is reached another way.
    m_bFiltrar->setVisible(catalogue::hasFilters(m_kind));
    connect(m_bPreliminar, &QPushButton::clicked, this, &Tk9ReportesForm::preliminar);
    connect(m_bImpresora, &QPushButton::clicked, this, &Tk9ReportesForm::impresora);
    connect(m_bFiltrar, &QPushButton::clicked, this, &Tk9ReportesForm::filtrar);
    connect(m_bExportar, &QPushButton::clicked, this, &Tk9ReportesForm::exportar);
    connect(m_bSalir, &QPushButton::clicked, this, &Tk9ReportesForm::salir);
    return m_buttons;
}

catalogue::CatalogueRequest Tk9ReportesForm::request() const
{
    // The options start from today's date, and readOptions then overwrites them from the page. The
    // filters are the kept ones from the last accepted "Filtros", not anything on the page.
    catalogue::CatalogueRequest r{m_kind, m_filters, catalogue::CatalogueOptions::startingOn(QDate::currentDate())};
    readOptions(r.options);
    return r;
}

BrowserRunner &Tk9ReportesForm::runner()
{
    // An explicitly set runner wins; otherwise the window's own lookup runner is used.
    return m_runner ? *m_runner : *m_windowRunner;
}

void Tk9ReportesForm::setRunning(bool running)
{
    setBusy(running);
    m_page->setEnabled(!running);
    m_buttons->setEnabled(!running);
}

void Tk9ReportesForm::run(const std::function<void(const reports::ReportOutput &)> &deliver, bool keepBands)
{
    // A click that arrives while a report is still running is ignored.
    if (isBusy())
        return;
    // This runs before request() is built, so whatever it takes from the code fields is part of
    // this run.
    takeTypedCodes();
    setRunning(true);
    // The guard re-enables the page and the buttons on every way out: a null layout, a stopped
    // run, or a delivered one.
    const auto enableAgain = qScopeGuard([this] { setRunning(false); });
    const QString caption = windowTitle();
    const std::unique_ptr<reports::ReportLayout> layout =
        m_builder(request(), m_db, reports::ReportContext::current(caption, caption), messages());
    // A null layout means the builder has already told the user, through the message sink it was
    // given, why it failed.
    if (!layout)
        return; // the user was told why
    const reports::ReportResult result = reports::runWithProgress(*layout, this, {.keepBands = keepBands});
    // Only a run that reached Done is delivered; a stopped or failed run shows and prints nothing.
    if (result.outcome == reports::RunOutcome::Done)
        deliver(result.output);
}

void Tk9ReportesForm::preliminar()
{
    run([this](const reports::ReportOutput &output) { reports::previewReport(output, this); }, false);
}

// The printer dialog offers the copies, the orientation and the pages; cancelled, nothing
// is printed.
void Tk9ReportesForm::impresora()
{
    run([this](const reports::ReportOutput &output) { reports::printReport(output, this); }, false);
}

void Tk9ReportesForm::filtrar()
{
    if (isBusy() || !catalogue::hasFilters(m_kind))
        return;
    // "budgets" is read from the options page as it is at this moment. The dialog works on its own
    // copy of m_filters, which changes only if the dialog is accepted.
    Tk9RFiltrosForm dialog(m_kind, request().options.budgets, m_filters, this);
    if (m_runner)
        dialog.setBrowserRunner(m_runner);
    dialog.exec();
    // The dialog's accepted() flag is what decides, not exec()'s return value.
    if (dialog.accepted())
        m_filters = dialog.filters();
}

void Tk9ReportesForm::salir()
{
    close();
}

} // namespace k9
