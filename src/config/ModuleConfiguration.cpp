/*
 * Reads, checks and stores the single record of the k9RMAConfig table for the configuration
 * window. The constructor opens the warehouse, petty-cash box and product tables that the window
 * looks up in. load() then reads the price names from SSistema and the record's options and
 * counters, and checks each stored choice against those tables, collecting in m_unshown each
 * choice whose control cannot display the stored value. save() writes the typed values in a
 * transaction, skipping unchanged counters and unshown choices the user left alone, and after the
 * commit rereads the record into the shared options(). load() has to run before save(), because
 * write compares the counters against what load() read.
 */
#include "config/ModuleConfiguration.h"

#include "core/CodeLists.h"
#include "core/Messages.h"
#include "data/Startup.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "reception/ReceptionWrites.h"
#include "service/ServiceSave.h"

#include <QDir>

namespace k9 {

namespace {

const QString kLoadError = QStringLiteral("Error al buscar configuracón.");
const QString kPricesError = QStringLiteral("Error al buscar los precios de k9.");
const QString kNoPrices = QStringLiteral("No se encontraron precios configurados.");
const QString kBoxError = QStringLiteral("Verifique la tabla \"SCajaMaestro.dat\" exista en la ruta correcta.");
const QString kSaveError = QStringLiteral("Error al intentar guardar la configuración.");
const QString kNoDirectory = QStringLiteral("EL directorio no existe. Desa crearlo?");
// checkFormDirectory accepts this value without looking on disk, and writes it back when the user
// declines to create a missing directory.
const QString kDefaultFormDir = QStringLiteral("C:\\");
// The count of NOMBRE_PRECIOn fields read from SSistema, so n runs from 1 to 6.
constexpr int kPriceLevels = 6;

// Whether the row keyed `code` exists in `table`; a failed look-up is an error in `status`.
bool hasKey(Table &table, const QVariant &code, Status &status)
{
    // A table that failed to open gives a failure that names it, without trying the search.
    if (!table.isActive()) {
        status = Status::failure(QStringLiteral("No se encontró la tabla ") + table.tableName());
        return false;
    }
    const bool found = table.findKey({code});
    // On a miss the table's own last status is kept. A caller therefore tells a plain "not found"
    // (status ok) from a failed search by testing the status, not the returned bool.
    status = found ? Status::ok() : table.lastStatus();
    return found;
}

} // namespace

namespace configrules {

QString counterField(ConfigCounter counter)
{
    switch (counter) {
    case ConfigCounter::Reception: return QStringLiteral("FC_RMA");
    case ConfigCounter::Service: return QStringLiteral("FC_SERVICIO");
    case ConfigCounter::Budget: return QStringLiteral("FC_RMAPRESUPUESTO");
    case ConfigCounter::Warranty: return QStringLiteral("FC_GARANTIA");
    }
    // Reached only by a value outside the four enumerators; the field name is then empty.
    return QString();
}

Money storedPercentage(Money typed)
{
    return typed.roundedHalfEven(0);
}

QStringList historyPeriods(const QString &historyDir)
{
    QStringList entries;
    // With no history directory the list is empty. Otherwise lastHistoryPeriod's result N gives
    // PERIODO_1 to PERIODO_N, and an N of 0 also gives an empty list.
    const int last = historyDir.isEmpty() ? 0 : lastHistoryPeriod(historyDir);
    for (int period = 1; period <= last; ++period)
        entries << QStringLiteral("PERIODO_") + QString::number(period);
    return entries;
}

bool checkFormDirectory(QString &dir)
{
    // "C:\" is the stand-in start-up replaces with the company's forms directory.
    const QString path = fromStoredPath(dir);
    // Non-existing paths reach the question. An empty path passes, and so does the exact text of
    // kDefaultFormDir, compared before conversion.
    if (path.isEmpty() || dir == kDefaultFormDir || QDir(path).exists())
        return true;
    if (!messages().ask(kNoDirectory, MessageKind::Warning)) {
        dir = kDefaultFormDir;
        return true;
    }
    // QDir::mkdir creates only the last level of the path, so a path whose parent is also missing
    // fails and is reported.
    if (QDir().mkdir(path))
        return true;
    messages().error(QStringLiteral("No se pudo crear el directorio ") + dir + QStringLiteral("."));
    return false;
}

} // namespace configrules

ModuleConfiguration::ModuleConfiguration(const QString &rmaDir, const QString &dataDir, const QString &historyDir)
    : m_rmaDir(rmaDir.isEmpty() ? paths().DirRMA : rmaDir),
      m_dataDir(dataDir.isEmpty() ? paths().DirDatos : dataDir),
      m_historyDir(historyDir.isEmpty() ? paths().DirHistorialRMA : historyDir)
{
    // Failure to open is not reported here. The tables stay inactive, and hasKey and the window's
    // prepareLookups check isActive before using them.
    AbrirTabla(m_warehouses, QStringLiteral("SDepositos"), m_dataDir);
    AbrirTabla(m_boxes, QStringLiteral("SCajaMaestro"), m_dataDir);
    AbrirTabla(m_products, QStringLiteral("SInventario"), m_dataDir);
}

void ModuleConfiguration::loadPrices()
{
    // Cleared first so that a failed read leaves no names from an earlier load.
    m_prices.clear();
    Table system;
    AbrirTabla(system, QStringLiteral("SSistema"), m_dataDir);
    if (!system.isActive() || !system.first()) {
        messages().error(kPricesError);
        // Without price names no stored price level can be displayed, so that choice is protected
        // from being overwritten on save.
        m_unshown.insert(ConfigChoice::PriceLevel);
        return;
    }
    for (int n = 1; n <= kPriceLevels; ++n) {
        const QString name = system.text(QStringLiteral("NOMBRE_PRECIO") + QString::number(n));
        // Blank names are skipped, so the list can have gaps: with names only in levels 1 and 3 it
        // holds numbers 1 and 3.
        if (!name.trimmed().isEmpty())
            m_prices.append({n, name});
    }
}

bool ModuleConfiguration::load()
{
    // Reset before loadPrices, which may itself mark PriceLevel as unshown.
    m_unshown.clear();
    m_loaded = ConfigurationValues();
    m_revisionDescription = QStringLiteral("...");
    // Prices are loaded before the record because lookUpChoices checks the stored price level
    // against m_prices.
    loadPrices();

    Table config;
    AbrirTabla(config, QStringLiteral("k9RMAConfig"), m_rmaDir);
    if (!config.isActive() || !config.first()) {
        messages().error(kLoadError);
        return false;
    }
    m_loaded.options = readModuleOptions(config);
    for (int c = 0; c < kConfigCounterCount; ++c)
        m_loaded.next[c] = config.integer(configrules::counterField(ConfigCounter(c))) + 1;
    lookUpChoices();
    return true;
}

void ModuleConfiguration::lookUpChoices()
{
    const ModuleOptions &o = m_loaded.options;
    Status status = Status::ok();
    bool failed = false;
    // An empty revision item is not looked up and the description stays "...". A plain miss also
    // leaves "...", and only a failed search counts as an error.
    if (!o.FC_ITEMREVISION.isEmpty()) {
        if (hasKey(m_products, o.FC_ITEMREVISION, status))
            m_revisionDescription = m_products.text(QStringLiteral("FI_DESCRIPCION"));
        // Errors from the revision and warehouse look-ups are gathered into a single "Error al
        // buscar configuracón." at the end.
        failed = failed || !status;
    }

    // Level 0 means no price level and counts as shown. Any other level must be one of the
    // non-blank names read by loadPrices.
    const bool priceShown = o.FC_PRECIOPIEZASERV == 0
                            || std::any_of(m_prices.cbegin(), m_prices.cend(),
                                           [&](const PriceEntry &e) { return e.number == o.FC_PRECIOPIEZASERV; });
    if (!priceShown)
        m_unshown.insert(ConfigChoice::PriceLevel);
    if (m_prices.isEmpty())
        messages().inform(kNoPrices);

    // -1 means no box is configured. A box that is missing or that could not be searched gets its
    // own message naming SCajaMaestro.dat, without setting failed.
    if (o.FC_CODECAJACHICA != -1 && !hasKey(m_boxes, o.FC_CODECAJACHICA, status)) {
        m_unshown.insert(ConfigChoice::PettyCashBox);
        messages().error(kBoxError);
    }
    if (o.FC_DEPOSITOSERV != -1 && !hasKey(m_warehouses, o.FC_DEPOSITOSERV, status)) {
        m_unshown.insert(ConfigChoice::Warehouse);
        failed = failed || !status;
    }
    // An empty period is displayable. A period whose directory is no longer listed by periods() is
    // not.
    if (!o.FC_PERIODOHISTO.isEmpty() && !periods().contains(o.FC_PERIODOHISTO))
        m_unshown.insert(ConfigChoice::HistoryPeriod);
    if (failed)
        messages().error(kLoadError);
}

bool ModuleConfiguration::warnIfTaken(ConfigCounter counter, qint64 next) const
{
    receptionwrites::NumberSource source;
    switch (counter) {
    case ConfigCounter::Reception: source = receptionwrites::kReceptionNumbers; break;
    case ConfigCounter::Budget: source = operationNumbers(ServiceMode::Budget); break;
    case ConfigCounter::Service: source = operationNumbers(ServiceMode::Service); break;
    // Warranty numbers are never checked and never warn.
    case ConfigCounter::Warranty: return false;
    }
    const std::shared_ptr<Database> db = Database::shared(m_rmaDir);
    // Without a shared database nothing is checked and the number is reported as free.
    if (!db)
        return false;
    // Gets the document number from the counter as it would be stored, so a typed next of 120
    // passes 119.
    const QString number = nextDocumentNumber(next - 1);
    Status status = Status::ok();
    const bool taken = receptionwrites::numberTaken(*db, source, number, status);
    // A failed check is reported and treated as not taken, so no warning follows.
    if (!status) {
        messages().error(status.message());
        return false;
    }
    if (taken)
        messages().warn(QStringLiteral("El número [") + number
                        + QStringLiteral("] ya pertenece a un documento guardado; al guardar se usará el siguiente "
                                         "número libre."));
    return taken;
}

Status ModuleConfiguration::write(Table &config, const ConfigurationValues &typed,
                                  const QSet<ConfigChoice> &touched) const
{
    const ModuleOptions &o = typed.options;
    // A choice is written when its control displayed the stored value, or when the user chose or
    // emptied it. Otherwise the stored value is left untouched.
    const auto written = [&](ConfigChoice choice) { return shows(choice) || touched.contains(choice); };
    FieldWriter w(config);
    w.set("FC_DIRFORMA", o.FC_DIRFORMA);
    w.set("FC_DIRBUPFORMA", o.FC_DIRBUPFORMA);
    w.set("FC_AVISOTAREA", o.FC_AVISOTAREA);
    w.set("FC_AVISOCITAS", o.FC_AVISOCITAS);
    w.set("FC_ITEMREVISION", o.FC_ITEMREVISION);
    w.set("FC_MTOREVISION", QVariant::fromValue(o.FC_MTOREVISION));
    w.set("FC_CAMBIARMTOREV", o.FC_CAMBIARMTOREV);
    w.set("FC_BUSQHISTORIAL", o.FC_BUSQHISTORIAL);
    w.set("FC_CONFIRBUSQHIST", o.FC_CONFIRBUSQHIST);
    if (written(ConfigChoice::PettyCashBox))
        w.set("FC_CODECAJACHICA", o.FC_CODECAJACHICA);
    if (written(ConfigChoice::HistoryPeriod))
        w.set("FC_PERIODOHISTO", o.FC_PERIODOHISTO);
    w.set("FC_NROPERIODOSBUSQ", o.FC_NROPERIODOSBUSQ);
    w.set("FC_CAMPORECIBIDOX", o.FC_CAMPORECIBIDOX);
    w.set("FC_CAMPOFECHARECEP", o.FC_CAMPOFECHARECEP);
    w.set("FC_CAMPOSERIAL", o.FC_CAMPOSERIAL);
    w.set("FC_CAMPOCONFISICA", o.FC_CAMPOCONFISICA);
    w.set("FC_CAMPOFALLA", o.FC_CAMPOFALLA);
    if (written(ConfigChoice::PriceLevel))
        w.set("FC_PRECIOPIEZASERV", o.FC_PRECIOPIEZASERV);
    // The percentage is stored with no decimals, rounded half to even by storedPercentage.
    w.set("FC_PORCENTPAGO", QVariant::fromValue(configrules::storedPercentage(o.FC_PORCENTPAGO)));
    w.set("FC_VISUALIZARCITA", o.FC_VISUALIZARCITA);
    w.set("FC_FECHATERMINO", o.FC_FECHATERMINO);
    w.set("FC_CAMBIARMTOPS", o.FC_CAMBIARMTOPS);
    if (written(ConfigChoice::Warehouse))
        w.set("FC_DEPOSITOSERV", o.FC_DEPOSITOSERV);
    // A counter another workstation advanced since the load stays as it is, unless the
    // administrator typed a new next number.
    for (int c = 0; c < kConfigCounterCount; ++c) {
        // Loaded next 120 and typed 150 writes 149. Typed 120 writes nothing, so a newer value
        // stored by another workstation survives.
        if (typed.next[c] != m_loaded.next[c])
            w.set(configrules::counterField(ConfigCounter(c)), typed.next[c] - 1);
    }
    return w.status();
}

bool ModuleConfiguration::save(const ConfigurationValues &typed, const QSet<ConfigChoice> &touched)
{
    Status status = Status::ok();
    // If the database cannot be opened, the status from open reaches the error message below.
    std::shared_ptr<Database> db = Database::open(m_rmaDir, Database::OpenMode::Existing, &status);
    Table config;
    if (db) {
        Transaction transaction(*db);
        status = transaction.beginStatus();
        if (status && !AbrirTabla(config, QStringLiteral("k9RMAConfig"), db))
            status = Status::failure(QStringLiteral("No se encontró la tabla k9RMAConfig"));
        if (status && !config.first())
            status = config.lastStatus() ? Status::failure(QStringLiteral("k9RMAConfig sin registro")) : config.lastStatus();
        if (status)
            status = config.edit();
        if (status)
            status = write(config, typed, touched);
        // post only runs after edit and write succeeded. On any earlier failure an open edit is
        // cancelled, so the buffer is not left in Edit state.
        if (status)
            status = config.post();
        else if (config.state() == Table::State::Edit)
            config.cancel();
        // The commit comes last. If any step failed the transaction is not committed.
        if (status)
            status = transaction.commit();
    }
    if (!status) {
        messages().error(kSaveError + QStringLiteral("\r\n") + status.message());
        return false;
    }
    // The record as committed is what every window reads from now on.
    if (Status reread = config.refresh(); !reread) {
        messages().error(kLoadError + QStringLiteral("\r\n") + reread.message());
        // The record is already committed, so the save counts as done, but options() keeps its old
        // values.
        return true;
    }
    options() = readModuleOptions(config);
    // The form directories are taken from the refreshed options, not from the typed values.
    applyFormDirectories(options());
    return true;
}

} // namespace k9
