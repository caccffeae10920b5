#include "service/ServiceDocument.h"

// Placeholder bodies; the document's behaviour is being written.

namespace k9 {

ServiceModeTexts serviceModeTexts(ServiceMode mode, const QString &productTitle)
{
    ServiceModeTexts t;
    if (mode == ServiceMode::Service) {
        t.operationType = 1;
        t.caption = productTitle;
    } else {
        t.caption = QStringLiteral("Presupuestos");
    }
    return t;
}

ServiceDocument::ServiceDocument(ServiceMode mode, const ModuleOptions &opts, const QString &rmaDir,
                                 const QString &dataDir)
    : m_opts(opts), m_rmaDir(rmaDir), m_dataDir(dataDir), m_lines(mode, taxDefaults().TasaImpuesto1)
{
}

ServiceDocument::~ServiceDocument() = default;

bool ServiceDocument::open() { return true; }
QString ServiceDocument::totalCaption() { return {}; }
QString ServiceDocument::approvedCaption() { return {}; }
QString ServiceDocument::pageTitle() const { return {}; }
void ServiceDocument::clear() {}
bool ServiceDocument::confirmClose(const QString &) const { return true; }
BrowserFilter ServiceDocument::rmaBrowserFilter() const { return {}; }
BrowserFilter ServiceDocument::sourceBudgetFilter() { return {}; }
ServiceDocument::Attach ServiceDocument::attachTyped(const QString &) { return Attach::Nothing; }
ServiceDocument::Attach ServiceDocument::attachChosen(const QString &) { return Attach::Nothing; }
ServiceDocument::Attach ServiceDocument::attachSourceBudget(qint64) { return Attach::Nothing; }
std::optional<QString> ServiceDocument::typedSourceBudget(const QString &) { return {}; }
bool ServiceDocument::load(qint64, const LoadOptions &) { return false; }
BrowserFilter ServiceDocument::pendingFilter() const { return {}; }
std::optional<QString> ServiceDocument::technicianName(const QString &) { return {}; }
std::optional<QString> ServiceDocument::supplierName(const QString &) { return {}; }
QList<TSerial> ServiceDocument::offeredSerials(const QString &, int) { return {}; }
std::optional<TRMAReg> ServiceDocument::itemDetail(int) { return {}; }

} // namespace k9
