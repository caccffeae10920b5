#pragma once

#include "core/Globals.h"
#include "core/Money.h"
#include "core/Records.h"
#include "data/Database.h"
#include "data/TableUseLock.h"
#include "reception/StoredReceptions.h"
#include "service/ServiceLines.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

// The budget or service order being edited in the budget/service window, without the window:
// opening (counter, petty-cash box, captions), attaching an RMA (typed, chosen, or through a
// source budget), loading a stored operation with its lines, contacts and outside suppliers,
// the look-ups of the entry area (technician, supplier, part serials) and the window's
// states. The products and lines themselves live in ServiceLines; messages go to messages().

namespace k9 {

// The texts and switches that follow from the mode.
struct ServiceModeTexts
{
    int operationType = 3;        // FRI_TIPO / FDI_TIPOOPERACION: 3 budget, 1 service
    QString counterField;         // FC_RMAPRESUPUESTO or FC_SERVICIO
    QList<int> attachStates;      // RMA_STATUSDOC accepted by the "Documentos RMA" browser
    QString caption;              // "Presupuestos" / the product title
    QString heading;              // LCabecera1
    QString searchHeading;        // LCabecera2
    int helpContext = 50;         // 50 / 80
    QString groupButton;          // "Presupuestos" / "Servicios"
    QString groupItem;            // "Presupuesto" / "Servicio"
    bool outsidePartiesItem = false; // "Terceros" side-bar item
    bool tasksButton = false;     // "&Prog. Tareas"
    QString documentLabel;        // LOperacion
    QString processedCheck;       // "Aprobados" / "Finalizados"
    QString tenthColumn;          // "Aprobado" / "Finalizado"
    bool sourceBudgetShown = false; // EPres, AttacheBPres, LPres2
    QString documentsButton;      // "&Presupuestos" / "Ser&vicios"
};
ServiceModeTexts serviceModeTexts(ServiceMode mode, const QString &productTitle);

class Query;

// The received items of an RMA as the budget/service documents list them: the statement (the
// RMA bound as ":rma"), in RMD_CODIGO order, and the product of one of its rows.
const QString &receivedItemsSql();
TProductos receivedItemOf(const Query &row);

// A condition for the lookup browser with its values bound in order.
using BrowserFilter = ReceptionFilter;

// The header of the open document (everything above and beside the lines).
struct ServiceHeader
{
    QString rma;                  // ERMA
    bool rmaFound = false;        // the k9Recepcion row was read
    int rmaStatus = 0;            // RMA_STATUSDOC
    QString number;               // LDocumento: counter + 1 padded to 8, or FRI_DOCUMENTO
    qint64 storedKey = 0;         // FRI_AUTOINCREMENT of a stored document; 0 for a new one
    int storedStatus = 0;         // FRI_STATUS of a stored document; 0 for a new one
    QString contactName;          // RMA_CONTACTO (EContacto)
    QString contactPhone;         // RMA_TLFCONTACTO (ETelefono)
    QString customerCode;         // RMA_CODCLIENTE
    QString customerName;         // FC_DESCRIPCION, else the contact name
    QString customerAddress;      // FC_DIRECCION1
    QString salesman;             // RMA_VENDEDOR
    Money advance;                // RMA_ADELANTO
    int productCount = 0;         // RMA_NROPRODUCTOS (LNroProd)
    QDate date;                   // LFecha: today
    QDate delivery;               // EFechaEntrega
    bool contacted = false;       // LStatusCont
    QList<TContacto> contacts;    // FRI_CONTACTO (at most 20)
    QString tracking;             // FRI_SEGUIMIENTO
    QDateTime lastTracking;       // FRI_FECHAULTSEGUI
    qint64 sourceBudgetKey = 0;   // EPres (service mode); 0 none
    QString sourceBudgetNumber;   // FRI_DOCUMENTO of that budget (LPres2 "Doc : " + it)
    bool annulSourceBudget = false; // the source budget was "Por Totalizar": annul it at save
    // The dispatch number given in this document to the supplier entries that had none
    // (FC_TERCEROS + 1, padded to 8); empty while none was given. The save stores it.
    QString dispatchNumber;
};

// How CargarOperacion takes a stored operation.
struct LoadOptions
{
    bool keepStatuses = true;     // false: every line "En Espera"
    bool approvedOnly = false;    // only lines of status 1 (a budget taken into a service order)
    bool asNew = false;           // saved as a new document (a service order from a budget)
    bool checkAnnulledRma = true;
};

class ServiceDocument
{
public:
    enum class State { Empty, Open };
    // What an attach came to.
    enum class Attach {
        Nothing,    // nothing to do (empty code, read-only field, nothing chosen)
        NotFound,   // "Código RMA <code> no encontrdao."; the code field emptied
        Declined,   // the "presupuestado sin totalizar" question answered No
        Failed,     // a search failed after its message; the window stays as it was
        Opened,     // a document is open (new, reopened or taken from a budget)
    };

    // Empty directories mean the workspace's DirRMA and DirDatos.
    ServiceDocument(ServiceMode mode, const ModuleOptions &opts = options(), const QString &rmaDir = QString(),
                    const QString &dataDir = QString());
    ~ServiceDocument();

    ServiceMode mode() const { return m_lines.mode(); }
    const ModuleOptions &moduleOptions() const { return m_opts; }
    // One connection on the module directory with the data directory attached.
    std::shared_ptr<Database> database() const { return m_db; }
    // The company data directory the connection attaches (DirDatos unless given).
    QString dataDirectory() const;

    // ---- Opening ------------------------------------------------------------------------
    // Opens the connection, reads the mode's counter and checks that the petty-cash box
    // "SCajaMayor<FC_CODECAJACHICA>" can be opened ("Error al abrir la tabla
    // \"SCajaMayor<n>\"." otherwise; the window still opens). False when the database cannot
    // be opened at all.
    bool open();
    // "Total+" / "Total Aprob.+" followed by NombreImpuesto1 and ":".
    static QString totalCaption();
    static QString approvedCaption();

    // ---- State --------------------------------------------------------------------------
    State state() const { return m_state; }
    bool isOpen() const { return m_state == State::Open; }
    const ServiceHeader &header() const { return m_header; }
    ServiceHeader &header() { return m_header; }
    ServiceLines &lines() { return m_lines; }
    const ServiceLines &lines() const { return m_lines; }
    bool isNew() const { return m_header.storedKey == 0; }
    // The lines may change: a new document, or a stored "Por Totalizar" one, of an RMA that
    // is not annulled.
    bool isEditable() const { return m_lines.isEditable(); }
    bool rmaAnnulled() const { return m_header.rmaStatus == DocStatus::Anulado; }
    // " Pagina 0/<products>  -  "
    QString pageTitle() const;
    // Back to the empty state: header and lines cleared, the counter read again.
    void clear();
    // "&Cancelar": with lines, "Desea cancelar la operación?" first; Yes (or no line) clears
    // the document. Answers whether it was cleared.
    bool cancel();
    // Closing the window while an RMA code is entered: "Desea cancelar la operación?".
    bool confirmClose(const QString &typedRma) const;

    // ---- Attaching ----------------------------------------------------------------------
    // The "Documentos RMA" browser's condition on k9Recepcion (the mode's states).
    BrowserFilter rmaBrowserFilter() const;
    // The "Presupuestos" browser's condition on k9RMAOperaciones: totalized budgets not yet
    // used by a service order (FRI_PRESERV IS NULL).
    static BrowserFilter sourceBudgetFilter();
    // A code typed into ERMA and left: searched with state 2, then 3, then alone.
    Attach attachTyped(const QString &code);
    // A code chosen in the "Documentos RMA" browser.
    Attach attachChosen(const QString &code);
    // A budget chosen in the "Presupuestos" browser (service mode): its approved lines go into
    // a new service order at once.
    Attach attachSourceBudget(qint64 budgetKey);
    // EPres typed and left: the budget of that key that the source-budget list would offer;
    // its number for LPres2, or nothing after "Código RMA <code> no encontrdao.".
    std::optional<QString> typedSourceBudget(const QString &text);

    // ---- Loading ------------------------------------------------------------------------
    // CargarOperacion of the operation `key`: header, contacts, lines (in FDI_KEYCODRMD
    // order, joined to their product by FDI_RMDCODIGO), outside suppliers, the source budget.
    // The lot key, part-serial key and marks of each line are read again from the host tables
    // so that the sale of a reopened order is the one of an order totalized at once.
    bool load(qint64 key, const LoadOptions &options);
    // The pending operations of the mode ("C&argar"): FRI_STATUS 2 and the mode's type.
    BrowserFilter pendingFilter() const;
    // Every stored operation of the mode's type ("&Presupuestos" / "Ser&vicios", "&Reimpresion").
    BrowserFilter documentsFilter() const;

    // ---- Look-ups of the entry area -----------------------------------------------------
    // FV_DESCRIPCION of employee `code`; empty code: "..."; not found: "Código invalido." and
    // nothing.
    std::optional<QString> technicianName(const QString &code);
    // FP_DESCRIPCION of supplier `code`; not found: "Código invalido." and nothing.
    std::optional<QString> supplierName(const QString &code);
    // The serials "Seriales" offers for `partCode`: the SSeriales rows of the part in the
    // service deposit, less those on another line of the document (`exceptRow`: the row of
    // the shown lines being modified, -1 none) and those held by a pending sale (FS_STATUS 2).
    QList<TSerial> offeredSerials(const QString &partCode, int exceptRow = -1);
    // The received item of product `index` as the item detail window shows it ("&Detalle R.").
    std::optional<TRMAReg> itemDetail(int index, const QList<UserFieldDefinition> &fields = {});

private:
    int operationType() const;
    Attach attach(qint64 budgetKey, bool throughBudgetButton);
    // The header of the RMA read (the RMA code in header().rma); false when it was not found
    // or the read failed (then `failed` is set and the engine's message shown).
    bool readHeader(const QString &rma, bool &failed);
    bool readProducts(const QString &rma);
    void readCounter();
    void resetHeader();
    void openState(bool editable, bool checkAnnulled);
    bool loadOperation(qint64 key, const LoadOptions &options, bool headerRead);
    void readSourceBudget(qint64 key);
    bool readLines(qint64 key, const LoadOptions &options, QList<TPresupuesto> &lines);
    bool readOutsideParties(qint64 key, QList<TDetalleTer> &suppliers);
    QList<TDetalleTer> suppliersOfLines() const;
    std::optional<QString> nameOf(const QString &sql, const QString &code);

    ModuleOptions m_opts;
    QString m_rmaDir;
    QString m_dataDir;
    TableUseLock m_itemsInUse; // held shared: the item table is not restructured meanwhile
    std::shared_ptr<Database> m_db;
    ServiceLines m_lines;
    ServiceHeader m_header;
    State m_state = State::Empty;
    qint64 m_counter = 0;
    bool m_loadedSinceClear = false;
    QHash<QString, QString> m_supplierNames; // of the lines read, by code
};

} // namespace k9
