/*
 * Builds the company workspace at start-up. First it resets the global paths, then reads
 * directories and identity from the Sempresas record, then loads tax and currency defaults and
 * module options from SSistema, SMoneda and k9RMAConfig. Paths stored by the host suite are
 * trimmed, given forward slashes and joined to the working directory. The "C:\" placeholder in the
 * form-directory options is written back once as the company's forms directory. The order matters:
 * options are read only after that replacement, and the data and RMA directories must be known
 * before the option tables are opened.
 */
#include "data/Startup.h"

#include "core/Globals.h"
#include "core/Messages.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"

#include <QDir>

namespace k9 {

namespace {

const QString kCompanyMissing = QStringLiteral(
    "Error al cargar la tabla \"sempresas.dat\", la aplicación no se inicializara.");
const QString kCompanyUnreadable = QStringLiteral(
    "Error al cargar datos de la tabla \"sempresas.dat\", la aplicación no se inicializara.");
const QString kOptionsFailed = QStringLiteral("Error al cargar variables de configuración.");

// The stand-in value of the item-form directories that start-up replaces (exactly this).
const QString kDefaultFormDir = QStringLiteral("C:\\");

// Both conditions are needed: an inactive table has no row to read, and an empty one has no
// values.
bool hasRecord(const Table &table)
{
    return table.isActive() && table.hasRow();
}

// Each failure tells the user its own message and ends start-up. Paths are written only after the
// record is known to exist.
bool loadCompany(const QString &root)
{
    auto company = CrearTabla(root, QStringLiteral("Sempresas"));
    if (!company->isActive()) {
        messages().inform(kCompanyMissing);
        return false;
    }
    if (!company->hasRow()) {
        messages().inform(kCompanyUnreadable);
        return false;
    }
    WorkspacePaths &p = paths();
    // With DirTrabajo "/w/" and a stored " Empre001\Data", the result is "/w/Empre001/Data/".
    auto dirOf = [&](const char *field) {
        return withSlash(p.DirTrabajo + fromStoredPath(company->text(QString::fromLatin1(field))));
    };
    p.DirDatos = dirOf("FE_DIRDATOS");
    // Depends on DirDatos ending in "/", which dirOf provides.
    p.DirRMA = p.DirDatos + QStringLiteral("RMA/");
    p.DirHistoria = dirOf("FE_DIRHISTORIA");
    p.DirFormas = dirOf("FE_DIRFORMAS");
    p.DirSistema = dirOf("FE_DIRSISTEMA");
    // The only company directory not passed through withSlash.
    p.DirLocal = p.DirTrabajo + fromStoredPath(company->text(QStringLiteral("FE_DIRLOCAL")));
    p.DirReportes = dirOf("FE_DIRREPORTES");
    p.DirFormatos = dirOf("FE_DIRFORMATOS");
    p.ArchivoAyuda = p.DirTrabajo + QStringLiteral("K9HELP/k9RMA.hlp");

    CompanyIdentity &c = k9::company();
    // The host library's company-name call: here the name kept in the company record.
    c.NombreEmpresa = company->text(QStringLiteral("FE_NOMBRE")).left(255);
    c.DireccionEmpresa = company->text(QStringLiteral("FE_DIRECCION1")).left(255);
    c.TelefonoEmpresa = company->text(QStringLiteral("FE_TELEFONO")).left(255);
    c.RifEmpresa = company->text(QStringLiteral("FE_RIF")).left(255);
    c.NitEmpresa = company->text(QStringLiteral("FE_NIT")).left(255);
    return true;
}

// "C:\" in a form directory option is replaced, once, by the company's forms directory.
bool replaceDefaultFormDir(Table &config, const QString &field, const QString &formsDir)
{
    // Compared exactly, with no trimming. Any other value, including an empty one, is left as it
    // is.
    if (config.text(field) != kDefaultFormDir)
        return true;
    // The chain stops at the first step that fails; the table keeps the new value once posted, so
    // later start-ups skip the write.
    return config.edit() && config.setValue(field, formsDir) && config.post();
}

// Loads in order and stops at the first table or record that is missing; what was loaded
// before stays.
bool loadOptions(const QString &root)
{
    WorkspacePaths &p = paths();
    Table system;
    Table config;
    Table currency;
    // All three tables are opened before any check, because DirDatos and DirRMA are already set by
    // loadCompany.
    AbrirTabla(system, QStringLiteral("SSistema"), p.DirDatos);
    AbrirTabla(config, QStringLiteral("k9RMAConfig"), p.DirRMA);
    AbrirTabla(currency, QStringLiteral("SMoneda"), p.DirDatos);

    if (!hasRecord(system))
        return false;
    TaxDefaults &tax = taxDefaults();
    tax.TasaImpuesto1 = system.money(QStringLiteral("MTO_IMPUESTO1"));
    tax.NombreImpuesto1 = system.text(QStringLiteral("IMPUESTO1"));
    // A default currency code with no SMoneda row leaves the symbol and factor as they were; only
    // an unopened table fails.
    if (!currency.isActive())
        return false;
    if (currency.findKey({system.text(QStringLiteral("MONEDA_DEFECTO"))})) {
        tax.SimboloMoneda = currency.text(QStringLiteral("FM_SIMBOLO"));
        tax.FactorMoneda = currency.money(QStringLiteral("FM_FACTOR"));
    }

    // Reopened here because loadCompany's table handle is local to that function.
    auto company = CrearTabla(root, QStringLiteral("Sempresas"));
    if (!hasRecord(config) || !hasRecord(*company))
        return false;
    const QString formsDir = p.DirTrabajo + fromStoredPath(company->text(QStringLiteral("FE_DIRFORMAS")));
    if (!replaceDefaultFormDir(config, QStringLiteral("FC_DIRFORMA"), formsDir)
        || !replaceDefaultFormDir(config, QStringLiteral("FC_DIRBUPFORMA"), formsDir))
        return false;

    // Read after the replacement, so FC_DIRFORMA and FC_DIRBUPFORMA never hold the placeholder
    // here.
    options() = readModuleOptions(config);
    applyFormDirectories(options());
    p.DirHistorialRMA = p.DirHistoria;
    return true;
}

} // namespace

QString fromStoredPath(const QString &stored)
{
    // For example, " Empre001\Data " becomes "Empre001/Data". No trailing slash is added.
    QString path = stored.trimmed();
    path.replace(u'\\', u'/');
    return path;
}

ModuleOptions readModuleOptions(const Table &config)
{
    ModuleOptions o;
    // The helpers convert the field names to QString; the conversion rules belong to Table.
    auto flag = [&](const char *field) { return config.boolean(QString::fromLatin1(field)); };
    auto integer = [&](const char *field) { return config.integer(QString::fromLatin1(field)); };
    o.FC_DIRFORMA = config.text(QStringLiteral("FC_DIRFORMA"));
    o.FC_DIRBUPFORMA = config.text(QStringLiteral("FC_DIRBUPFORMA"));
    o.FC_AVISOTAREA = flag("FC_AVISOTAREA");
    o.FC_AVISOCITAS = flag("FC_AVISOCITAS");
    o.FC_CODECAJACHICA = integer("FC_CODECAJACHICA");
    o.FC_ITEMREVISION = config.text(QStringLiteral("FC_ITEMREVISION"));
    o.FC_MTOREVISION = config.money(QStringLiteral("FC_MTOREVISION"));
    o.FC_CAMBIARMTOREV = flag("FC_CAMBIARMTOREV");
    o.FC_BUSQHISTORIAL = flag("FC_BUSQHISTORIAL");
    o.FC_CONFIRBUSQHIST = flag("FC_CONFIRBUSQHIST");
    o.FC_PERIODOHISTO = config.text(QStringLiteral("FC_PERIODOHISTO"));
    o.FC_NROPERIODOSBUSQ = integer("FC_NROPERIODOSBUSQ");
    o.FC_CAMPORECIBIDOX = flag("FC_CAMPORECIBIDOX");
    o.FC_CAMPOFECHARECEP = flag("FC_CAMPOFECHARECEP");
    o.FC_CAMPOSERIAL = flag("FC_CAMPOSERIAL");
    o.FC_CAMPOCONFISICA = flag("FC_CAMPOCONFISICA");
    o.FC_CAMPOFALLA = flag("FC_CAMPOFALLA");
    o.FC_PRECIOPIEZASERV = integer("FC_PRECIOPIEZASERV");
    o.FC_PRECIOGARANTIA = integer("FC_PRECIOGARANTIA");
    o.FC_FECHATERMINO = integer("FC_FECHATERMINO");
    o.FC_CAMBIARMTOPS = flag("FC_CAMBIARMTOPS");
    o.FC_PORCENTPAGO = config.money(QStringLiteral("FC_PORCENTPAGO"));
    o.FC_VISUALIZARCITA = flag("FC_VISUALIZARCITA");
    o.FC_DEPOSITOSERV = integer("FC_DEPOSITOSERV");
    o.FC_DEPOSITOGARANTIA = integer("FC_DEPOSITOGARANTIA");
    return o;
}

QString formDirectoryPath(const QString &stored)
{
    // Exactly "C:\" maps to the company forms directory. Anything else is used as stored, only
    // trimmed, slashed and given a trailing "/"; "Forms\Items" becomes "Forms/Items/".
    if (stored == kDefaultFormDir)
        return paths().DirFormas;
    return withSlash(fromStoredPath(stored));
}

void applyFormDirectories(const ModuleOptions &o)
{
    paths().DirFormaConfig = formDirectoryPath(o.FC_DIRFORMA);
    paths().DirFormaBackup = formDirectoryPath(o.FC_DIRBUPFORMA);
}

StartupResult loadWorkspace(const QString &root)
{
    // The reset keeps a repeated start-up from inheriting paths from an earlier workspace.
    paths() = WorkspacePaths();
    paths().DirTrabajo = withSlash(QDir(root).absolutePath());
    if (!loadCompany(paths().DirTrabajo))
        return StartupResult::Terminate;
    // A company failure has already told the user; an options failure gets one general message
    // here. The two failures are kept apart because only the first ends the process.
    if (!loadOptions(paths().DirTrabajo)) {
        messages().error(kOptionsFailed);
        return StartupResult::OptionsIncomplete;
    }
    return StartupResult::Ready;
}

void applyUserDirectories(const QString &root, const QString &dataDir, const QString &formatsDir,
                          const QString &reportsDir)
{
    const QString base = withSlash(QDir(root).absolutePath());
    WorkspacePaths &p = paths();
    p.DirDatos = withSlash(base + fromStoredPath(dataDir));
    // Formats get their own "RMA/" subdirectory under the user's formats directory.
    p.DirFormatos = withSlash(base + fromStoredPath(formatsDir)) + QStringLiteral("RMA/");
    p.DirReportes = withSlash(base + fromStoredPath(reportsDir));
}

} // namespace k9
