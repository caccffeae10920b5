// The catalogue window's options page: the controls of every kind, shown for the kind of the
// window, and what they hold read into the request.
#include "reports/catalogue/ui/Tk9ReportesForm.h"

#include "controls/LookupCombo.h"
#include "core/Globals.h"
#include "data/TableHelpers.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

#include <algorithm>

namespace k9 {

using namespace receptionui;
using catalogue::ReportKind;

namespace {

// Stands for "no description yet". It is shown beside an empty or just-edited code, and
// takeTypedCodes compares against it to tell a code that was typed but not looked up.
const QString kDots = QStringLiteral("...");

// A description beside a field: room for a usual name, and a longer one does not widen the
// window.
QLabel *description(const QString &name, QWidget *parent)
{
    QLabel *l = receptionui::label(name, kDots, parent);
    l->setMinimumWidth(240);
    // The Ignored horizontal policy lets the layout give the label whatever width is left, so the
    // length of its text never sets the window's width; the minimum of 240 still holds.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

// A code or serial field wide enough for `chars` characters of a usual code, so that what
// is typed or chosen shows whole.
TVorelEdit *codeEdit(const QString &name, int maxLength, QWidget *parent, const QString &hint, int chars)
{
    TVorelEdit *e = edit(name, maxLength, parent, hint);
    // The width of a '0' times the characters, plus 12 pixels for the frame: with a 7-pixel '0'
    // and 12 characters, the field is 96 pixels wide.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 12);
    return e;
}

bool oneOf(ReportKind kind, std::initializer_list<ReportKind> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// A titled box of check boxes one under the other, appended to `boxes` in their order.
QGroupBox *checkGroup(const QString &name, const QString &title,
                      std::initializer_list<std::pair<const char *, QString>> checks, QList<QCheckBox *> &boxes,
                      QWidget *parent)
{
    // Boxes are appended after whatever `boxes` already holds, so a list shared by several calls
    // gives each box a running position, as buildGeneral relies on.
    QGroupBox *box = group(name, title, parent);
    auto *v = new QVBoxLayout(box);
    for (const auto &[objectName, text] : checks) {
        boxes << check(QString::fromLatin1(objectName), text, box);
        v->addWidget(boxes.back());
    }
    return box;
}

// "Ordenar Por" of each kind that has one, in the order of CatalogueOptions::orderBy.
QStringList orderTexts(ReportKind kind)
{
    // Each kind's texts must keep the order in which its statement reads orderBy: for Pagos and
    // Fechas that is receptionOrder's 0 date, 1 client, 2 RMA. A kind with an empty list gets no
    // "Ordenar Por" box.
    switch (kind) {
    case ReportKind::Pagos:
    case ReportKind::Fechas:
        return {QStringLiteral("Fecha"), QStringLiteral("Cliente"), QStringLiteral("RMA")};
    case ReportKind::Terceros:
        return {QStringLiteral("Servicio"), QStringLiteral("RMA"), QStringLiteral("Fecha")};
    case ReportKind::Historial:
        return {QStringLiteral("RMA"), QStringLiteral("Fecha"), QStringLiteral("Tecnico"), QStringLiteral("Tercero")};
    case ReportKind::Tareas:
        return {QStringLiteral("Fecha Creación"), QStringLiteral("Fecha Inicio"), QStringLiteral("Grupo"),
                QStringLiteral("Prioridad"), QStringLiteral("Estatus")};
    default:
        return {};
    }
}

} // namespace

QWidget *Tk9ReportesForm::buildOptions()
{
    m_page = new QWidget(this);
    m_page->setObjectName(QStringLiteral("PanelOpciones"));
    auto *v = new QVBoxLayout(m_page);
    v->setContentsMargins(0, 0, 0, 0);
    const ReportKind k = m_kind;
    // Each part of the page with the kinds that show it.
    const std::pair<QWidget *, bool> parts[] = {
        {buildDates(m_page), catalogue::hasDates(k)},
        {buildGeneral(m_page), k == ReportKind::General},
        {buildSupplier(m_page), k == ReportKind::Terceros},
        {buildSerial(m_page), k == ReportKind::Historial},
        {buildStatuses(m_page), oneOf(k, {ReportKind::Pagos, ReportKind::Fechas, ReportKind::General})},
        {buildDocuments(m_page), k == ReportKind::Documentos},
        {buildDetails(m_page), oneOf(k, {ReportKind::General, ReportKind::Documentos, ReportKind::Terceros})},
        {buildRange(m_page), oneOf(k, {ReportKind::Existencia, ReportKind::Inventario})},
        {buildAppointments(m_page), oneOf(k, {ReportKind::Citas, ReportKind::CitasProductos})},
        {buildTasks(m_page), k == ReportKind::Tareas},
        {buildOrder(m_page), !orderTexts(k).isEmpty()},
    };
    // Every part is built and added whatever the kind, and is only hidden when not shown. So every
    // member widget exists, and readOptions and takeTypedCodes can touch any of them for any kind.
    for (const auto &[part, shown] : parts) {
        v->addWidget(part);
        part->setVisible(shown);
    }
    // The two detail boxes share one part, so within it each is shown only for its own kinds.
    m_detailProducts->setVisible(oneOf(k, {ReportKind::General, ReportKind::Documentos}));
    m_detailItems->setVisible(oneOf(k, {ReportKind::Documentos, ReportKind::Terceros}));
    v->addStretch(1);
    return m_page;
}

QWidget *Tk9ReportesForm::buildDates(QWidget *page)
{
    QGroupBox *box = group(QStringLiteral("GBFechas"), QStringLiteral(" Fechas "), page);
    auto *row = new QHBoxLayout(box);
    m_from = dateEdit(QStringLiteral("EDesde"), box, true);
    m_to = dateEdit(QStringLiteral("EHasta"), box, true);
    // The dates start as the defaults that CatalogueOptions gives for today.
    const catalogue::CatalogueOptions year = catalogue::CatalogueOptions::startingOn(QDate::currentDate());
    m_from->setDate(year.from);
    m_to->setDate(year.to);
    for (auto [caption, field] : {std::pair{QStringLiteral("Fecha Desde :"), m_from},
                                  std::pair{QStringLiteral("Fecha Hasta :"), m_to}}) {
        auto *l = new QLabel(caption, box);
        l->setBuddy(field);
        row->addWidget(l);
        row->addWidget(field);
    }
    row->addStretch(1);
    return box;
}

QWidget *Tk9ReportesForm::buildStatuses(QWidget *page)
{
    QGroupBox *box = group(QStringLiteral("GBEstatus"), QStringLiteral(" Estatus "), page);
    auto *g = new QGridLayout(box);
    // The eight texts follow the order of CatalogueOptions::statuses, since readOptions copies box
    // i into statuses[i].
    const QStringList texts{QStringLiteral("Pendientes"),     QStringLiteral("Recibidos"),
                            QStringLiteral("Presupuestados"), QStringLiteral("Servicio"),
                            QStringLiteral("Garantia"),       QStringLiteral("Entregados"),
                            QStringLiteral("Finalizados"),    QStringLiteral("Anulados")};
    for (int i = 0; i < texts.size(); ++i) {
        QCheckBox *c = check(QStringLiteral("CB") + QString::number(i + 1), texts.at(i), box);
        m_statuses << c;
        // Four rows and two columns: box i goes to row i % 4, column i / 4, so "Entregados" (i =
        // 5) sits in row 1 of the second column.
        g->addWidget(c, i % 4, i / 4);
    }
    return box;
}

QWidget *Tk9ReportesForm::buildOrder(QWidget *page)
{
    m_orderBox = group(QStringLiteral("RGOrden"),
                       m_kind == ReportKind::Tareas ? QStringLiteral("Ordenar por") : QStringLiteral("Ordenar Por"),
                       page);
    auto *row = new QHBoxLayout(m_orderBox);
    m_order = new QButtonGroup(m_orderBox);
    const QStringList texts = orderTexts(m_kind);
    for (int i = 0; i < texts.size(); ++i) {
        auto *r = new QRadioButton(texts.at(i), m_orderBox);
        r->setObjectName(QStringLiteral("RBOrden") + QString::number(i));
        // The first button starts checked, so checkedId is 0 unless the user picks another. A kind
        // with no texts has no buttons and a checkedId of -1, which readOptions turns into 0.
        r->setChecked(i == 0);
        m_order->addButton(r, i);
        row->addWidget(r);
    }
    row->addStretch(1);
    return m_orderBox;
}

// `code` is captured by reference in the slots made here, so it must outlive the row's widgets;
// the window passes its members m_rma and m_supplier.
QWidget *Tk9ReportesForm::codeRow(CodeLookup &code, const QString &name, const QString &caption,
                                  const QString &nameLabel, QWidget *page)
{
    auto *area = new QWidget(page);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    // Codes of up to 20 characters, in a field wide enough for 12.
    code.field = codeEdit(name, 20, area, code.caption, 12);
    // The button's name is "AtachB" followed by the field's name without its first letter, so
    // "ERMA" gives "AtachBRMA". The button takes no focus, so tabbing goes from field to field.
    auto *b = lookupButton(QStringLiteral("AtachB") + name.mid(1), code.caption, area);
    b->setFocusPolicy(Qt::NoFocus);
    auto *l = new QLabel(caption, area);
    l->setBuddy(code.field);
    row->addWidget(l);
    row->addWidget(code.field);
    row->addWidget(b);
    // Without a name label, code.name stays as the caller set it (null for m_rma), and both lookUp
    // and the edit slot skip the description.
    if (!nameLabel.isEmpty()) {
        code.name = description(nameLabel, area);
        row->addWidget(code.name, 1);
    } else {
        row->addStretch(1);
    }
    // The button always opens the browser, while leaving the field looks up what was typed.
    connect(b, &QPushButton::clicked, this, [this, &code] { lookUp(code, true); });
    code.watcher = new LeaveWatcher(code.field, true, [this, &code] { lookUp(code, false); });
    // Typing puts the dots back, which marks the description as not matching the code until the
    // code is looked up again.
    connect(code.field, &QLineEdit::textEdited, this, [&code] {
        if (code.name)
            code.name->setText(kDots);
    });
    return area;
}

QWidget *Tk9ReportesForm::buildGeneral(QWidget *page)
{
    auto *area = new QWidget(page);
    auto *g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    // Assigned before codeRow, which then fills the field, description and watcher pointers;
    // assigning it afterwards would overwrite them. The remaining values are what lookUp hands to
    // BuscarCodigo.
    m_rma = {nullptr, nullptr, nullptr, QStringLiteral("k9Recepcion"), listkind::DocumentosRMA,
             QStringLiteral("Documentos RMA"), QStringLiteral("RMA_CODIGO"), QStringLiteral("RMA_KEYSTATUS")};
    g->addWidget(codeRow(m_rma, QStringLiteral("ERMA"), QStringLiteral("RMA :"), QString(), area), 0, 0, 1, 3);
    QList<QCheckBox *> boxes;
    g->addWidget(checkGroup(QStringLiteral("GBPago"), QStringLiteral(" Pago "),
                            {{"CheckBPagado", QStringLiteral("Pagado")},
                             {"CheckBNoPagado", QStringLiteral("No Pagado")},
                             {"CheckBSinPago", QStringLiteral("Sin Pago")}},
                            boxes, area),
                 1, 0);
    g->addWidget(checkGroup(QStringLiteral("GBContacto"), QStringLiteral(" Contacto "),
                            {{"CheckBContactado", QStringLiteral("Contactado")},
                             {"CheckBNoContactado", QStringLiteral("No Contactado")}},
                            boxes, area),
                 1, 1);
    g->addWidget(checkGroup(QStringLiteral("GBAprobacion"), QStringLiteral(" Aprobación "),
                            {{"CheckBAprobados", QStringLiteral("Aprobados / Finalizados")},
                             {"CheckBPorAprobar", QStringLiteral("Por Aprobar / No Finalizados")}},
                            boxes, area),
                 1, 2);
    // The positions follow the three checkGroup calls above: 0 to 2 are payment, 3 and 4 contact,
    // 5 and 6 approval.
    m_paid = boxes.at(0);
    m_notPaid = boxes.at(1);
    m_noPayment = boxes.at(2);
    m_contacted = boxes.at(3);
    m_notContacted = boxes.at(4);
    m_approved = boxes.at(5);
    m_toApprove = boxes.at(6);
    return area;
}

QWidget *Tk9ReportesForm::buildDocuments(QWidget *page)
{
    auto *area = new QWidget(page);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    QGroupBox *include = group(QStringLiteral("GBIncluir"), QStringLiteral(" Incluir "), area);
    auto *g = new QGridLayout(include);
    m_totalized = check(QStringLiteral("CheckBTotalizados"), QStringLiteral("Totalizados"), include);
    m_toTotalize = check(QStringLiteral("CheckBPorTotalizar"), QStringLiteral("Por Totalizar"), include);
    m_approvedOps = check(QStringLiteral("CheckBAprobadosOp"), QStringLiteral("Aprobados"), include);
    m_pendingOps = check(QStringLiteral("CheckBPendientesOp"), QStringLiteral("Pendientes"), include);
    m_contactedOps = check(QStringLiteral("CheckBContactados"), QStringLiteral("Contactados"), include);
    m_notContactedOps = check(QStringLiteral("CheckBSinContactar"), QStringLiteral("Sin Contactar"), include);
    int column = 0;
    // Each pair fills one column, with its first box in row 0 and its second in row 1.
    for (auto [first, second] : {std::pair{m_totalized, m_toTotalize}, std::pair{m_approvedOps, m_pendingOps},
                                 std::pair{m_contactedOps, m_notContactedOps}}) {
        g->addWidget(first, 0, column);
        g->addWidget(second, 1, column++);
    }
    QGroupBox *type = group(QStringLiteral("GBTipo"), QStringLiteral(" Tipo de Transacción "), area);
    auto *tv = new QVBoxLayout(type);
    m_services = new QRadioButton(QStringLiteral("Servicios"), type);
    m_services->setObjectName(QStringLiteral("RBServicios"));
    // Services is the default, so budgets reads false until "Presupuestos" is chosen.
    m_services->setChecked(true);
    m_budgets = new QRadioButton(QStringLiteral("Presupuestos"), type);
    m_budgets->setObjectName(QStringLiteral("RBPresupuestos"));
    tv->addWidget(m_services);
    tv->addWidget(m_budgets);
    row->addWidget(include);
    row->addWidget(type);

    return area;
}

// "Detallar Productos" (kinds 2, 3) and "Detallar Items" (kinds 3, 4).
QWidget *Tk9ReportesForm::buildDetails(QWidget *page)
{
    auto *details = new QWidget(page);
    details->setObjectName(QStringLiteral("PanelDetalle"));
    auto *row = new QHBoxLayout(details);
    row->setContentsMargins(0, 0, 0, 0);
    m_detailProducts = check(QStringLiteral("CheckBDetallarProductos"), QStringLiteral("Detallar Productos"), details);
    m_detailItems = check(QStringLiteral("CheckBDetallarItems"), QStringLiteral("Detallar Items"), details);
    row->addWidget(m_detailProducts);
    row->addWidget(m_detailItems);
    row->addStretch(1);
    return details;
}

QWidget *Tk9ReportesForm::buildSupplier(QWidget *page)
{
    // Like m_rma, assigned before codeRow fills its pointers; no index name is given.
    m_supplier = {nullptr, nullptr, nullptr, QStringLiteral("SProveedor"), listkind::Proveedores,
                  QStringLiteral("Listado de Proveedores"), QStringLiteral("FP_DESCRIPCION"), QString()};
    return codeRow(m_supplier, QStringLiteral("ETercero"), QStringLiteral("Tercero :"), QStringLiteral("LTercero"), page);
}

QWidget *Tk9ReportesForm::buildRange(QWidget *page)
{
    // Inventario works on the service inventory; Existencia, the other kind that shows this part,
    // works on the host's.
    const bool service = m_kind == ReportKind::Inventario;
    auto *area = new QWidget(page);
    auto *v = new QVBoxLayout(area);
    v->setContentsMargins(0, 0, 0, 0);
    auto *depositRow = new QWidget(area);
    depositRow->setObjectName(QStringLiteral("PanelDeposito"));
    auto *dr = new QHBoxLayout(depositRow);
    dr->setContentsMargins(0, 0, 0, 0);
    m_deposit = new QLineEdit(depositRow);
    m_deposit->setObjectName(QStringLiteral("FC_DEPOSITOSERV"));
    // The deposit is only shown, never typed, and takes no focus.
    setFieldReadOnly(m_deposit, true);
    m_deposit->setFocusPolicy(Qt::NoFocus);
    dr->addWidget(new QLabel(QStringLiteral("DEPOSITO SERVICIO : "), depositRow));
    dr->addWidget(m_deposit, 1);
    depositRow->setVisible(m_kind == ReportKind::Existencia);
    v->addWidget(depositRow);

    QGroupBox *box = group(QStringLiteral("GBInventario"),
                           service ? QStringLiteral(" Inventario G&&S ") : QStringLiteral(" Inventario k9 "), area);
    auto *g = new QGridLayout(box);
    const QString browserCaption =
        service ? QStringLiteral("Listado de Inventario G&S") : QStringLiteral("Listado de Inventario k9");
    // Builds one grid row for the Desde or Hasta end. `field`, `name` and `watcher` are member
    // references set here, which showRange and takeTypedCodes use later. The numeric tag names the
    // widgets, as in "Producto" followed by the tag.
    auto range = [&](int row, int tag, const QString &caption, TVorelEdit *&field, QLabel *&name,
                     LeaveWatcher *&watcher) {
        const QString n = QString::number(tag);
        // Codes of up to 30 characters; the hint is the caption with its surrounding spaces
        // trimmed.
        field = codeEdit(QStringLiteral("Producto") + n, 30, box, caption.trimmed(), 12);
        QPushButton *b = lookupButton(QStringLiteral("BBusqueda") + n, browserCaption, box);
        b->setFocusPolicy(Qt::NoFocus);
        name = description(QStringLiteral("LDesProducto") + n, box);
        auto *l = new QLabel(caption, box);
        l->setBuddy(field);
        g->addWidget(l, row, 0);
        g->addWidget(field, row, 1);
        g->addWidget(b, row, 2);
        g->addWidget(name, row, 3);
        // An edit tells m_range first and then shows the name that m_range now gives for that end.
        connect(field, &QLineEdit::textEdited, this, [this, tag, name] {
            m_range.edited(tag);
            name->setText(m_range.name(tag));
        });
        // Leaving a range field enters its text through rangeLeft, and the button browses the
        // inventory instead.
        watcher = new LeaveWatcher(field, true, [this, tag] { rangeLeft(tag); });
        connect(b, &QPushButton::clicked, this, [this, tag] { browseRange(tag); });
    };
    range(0, StockRange::Desde, QStringLiteral("Desde Producto :"), m_rangeFrom, m_rangeFromName, m_rangeFromWatcher);
    range(1, StockRange::Hasta, QStringLiteral("Hasta Producto :"), m_rangeTo, m_rangeToName, m_rangeToWatcher);
    g->setColumnStretch(3, 1);
    v->addWidget(box);

    auto *departmentRow = new QWidget(area);
    auto *de = new QHBoxLayout(departmentRow);
    de->setContentsMargins(0, 0, 0, 0);
    m_department = new LookupCombo(departmentRow);
    m_department->setObjectName(QStringLiteral("CDepartamento"));
    auto *l = new QLabel(QStringLiteral("Departamento :"), departmentRow);
    l->setBuddy(m_department);
    de->addWidget(l);
    de->addWidget(m_department, 1);
    departmentRow->setVisible(service);
    v->addWidget(departmentRow);

    // Existencia shows its deposit's name, or the dots when the name is empty; Inventario fills
    // the department lookup.
    if (m_kind == ReportKind::Existencia) {
        const QString name = m_stock.depositName();
        m_deposit->setText(name.isEmpty() ? kDots : name);
    } else if (service) {
        Table categories;
        // If the categories table does not open, the lookup is left unprepared and no department
        // can be chosen.
        if (AbrirTabla(categories, QStringLiteral("SCategoria"), m_db) && categories.isActive()) {
            PrepararLookup(m_department, categories, QStringLiteral("FD_CODIGO"),
                           QStringLiteral("FD_CODIGO\t20\tCodigo"), QStringLiteral("FD_DESCRIPCION\t20\tDescripción"),
                           QStringLiteral("FD_CODIGO"));
            // setModelColumn(1) picks the second model column to show, and clearValue leaves no
            // department chosen at first.
            m_department->setModelColumn(1);
            m_department->clearValue();
        }
    }
    return area;
}

QWidget *Tk9ReportesForm::buildAppointments(QWidget *page)
{
    auto *area = new QWidget(page);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    QGroupBox *status = group(QStringLiteral("GBEstatusCita"), QStringLiteral(" Estatus "), area);
    // The blank first entry means any status. readOptions keeps the index and appointmentSearch
    // subtracts one, so "Citado" (index 2) searches status 1 and the blank searches -1. The
    // reasons below work the same way.
    m_appointmentStatus = choice(QStringLiteral("CBEstatus"),
                                 {QString(), QStringLiteral("Pendiente"), QStringLiteral("Citado"),
                                  QStringLiteral("Cancelada")},
                                 status);
    (new QVBoxLayout(status))->addWidget(m_appointmentStatus);
    QGroupBox *reason = group(QStringLiteral("GBRazon"), QStringLiteral(" Razón"), area);
    m_appointmentReason = choice(QStringLiteral("CBRazon"),
                                 {QString(), QStringLiteral("Servicio"), QStringLiteral("Evaluación"),
                                  QStringLiteral("Cambio"), QStringLiteral("Reparo"), QStringLiteral("Actualización"),
                                  QStringLiteral("Otro")},
                                 reason);
    (new QVBoxLayout(reason))->addWidget(m_appointmentReason);
    row->addWidget(status);
    row->addWidget(reason);
    return area;
}

QWidget *Tk9ReportesForm::buildSerial(QWidget *page)
{
    auto *area = new QWidget(page);
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    // Serials of up to 35 characters, in a field wide enough for 18.
    m_serial = codeEdit(QStringLiteral("SERIAL"), 35, area, QStringLiteral("Busqueda de Seriales"), 18);
    QPushButton *b = lookupButton(QStringLiteral("AtachBSerial"), QStringLiteral("Busqueda de Seriales"), area);
    b->setFocusPolicy(Qt::NoFocus);
    m_serialName = description(QStringLiteral("LDescSerial"), area);
    auto *caption = new QLabel(QStringLiteral("SERIAL :"), area);
    caption->setBuddy(m_serial);
    row->addWidget(caption);
    row->addWidget(m_serial);
    row->addWidget(b);
    row->addWidget(m_serialName, 1);
    // A serial typed by hand names no product until the search takes one.
    connect(m_serial, &QLineEdit::textEdited, this, [this] {
        m_serialProduct.clear();
        m_serialFromHost = false;
        m_serialName->setText(kDots);
    });
    connect(b, &QPushButton::clicked, this, &Tk9ReportesForm::chooseSerial);
    // The window filters this field's keys so that Enter opens the serial search, as eventFilter
    // shows.
    m_serial->installEventFilter(this);
    return area;
}

QWidget *Tk9ReportesForm::buildTasks(QWidget *page)
{
    auto *area = new QWidget(page);
    auto *g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    // Starts empty; only the Tareas kind fills it.
    m_group = choice(QStringLiteral("CBGrupo"), {}, area);
    auto *caption = new QLabel(QStringLiteral("Grupo Trabajo :"), area);
    caption->setBuddy(m_group);
    g->addWidget(caption, 0, 0);
    g->addWidget(m_group, 0, 1, 1, 2);
    g->addWidget(checkGroup(QStringLiteral("GBEstatusTarea"), QStringLiteral(" Estatus "),
                            {{"CheckBPendiente", QStringLiteral("Pendiente")},
                             {"CheckBEnProceso", QStringLiteral("En Proceso")},
                             {"CheckBFinalizada", QStringLiteral("Finalizada")}},
                            m_taskStatuses, area),
                 1, 0);
    g->addWidget(checkGroup(QStringLiteral("GBPrioridad"), QStringLiteral(" Prioridad "),
                            {{"CheckBBaja", QStringLiteral("Baja")},
                             {"CheckBMedia", QStringLiteral("Media")},
                             {"CheckBAlta", QStringLiteral("Alta")}},
                            m_priorities, area),
                 1, 1);
    m_includeDetail = check(QStringLiteral("CheckBIncluirDetalle"), QStringLiteral("Incluir Detalle"), area);
    g->addWidget(m_includeDetail, 2, 0, 1, 2);
    if (m_kind == ReportKind::Tareas) {
        QStringList groups;
        CargarGrupos(groups);
        // A blank first entry stands for every group, so that a group once chosen can be
        // given up again.
        if (!groups.isEmpty())
            m_group->addItem(QString());
        m_group->addItems(groups);
        // When the blank entry was added it becomes the current one, so no group is chosen at
        // first.
        m_group->setCurrentIndex(0);
        // With no groups the box stays disabled, and readOptions then reads group -1, meaning no
        // group.
        m_group->setEnabled(!groups.isEmpty());
    }
    return area;
}

void Tk9ReportesForm::readOptions(catalogue::CatalogueOptions &o) const
{
    // Reads every control whatever the kind, which works because buildOptions built all of them.
    o.from = m_from->date();
    o.to = m_to->date();
    for (int i = 0; i < m_statuses.size(); ++i)
        o.statuses[size_t(i)] = m_statuses.at(i)->isChecked();
    // An empty button group has a checkedId of -1, which is read as 0.
    o.orderBy = qMax(0, m_order->checkedId());

    o.rma = m_rma.field->text().trimmed();
    o.paid = m_paid->isChecked();
    o.notPaid = m_notPaid->isChecked();
    o.noPayment = m_noPayment->isChecked();
    o.contacted = m_contacted->isChecked();
    o.notContacted = m_notContacted->isChecked();
    o.approved = m_approved->isChecked();
    o.toApprove = m_toApprove->isChecked();
    o.detailProducts = m_detailProducts->isChecked();

    o.totalized = m_totalized->isChecked();
    o.toTotalize = m_toTotalize->isChecked();
    o.approvedOps = m_approvedOps->isChecked();
    o.pendingOps = m_pendingOps->isChecked();
    o.contactedOps = m_contactedOps->isChecked();
    o.notContactedOps = m_notContactedOps->isChecked();
    o.budgets = m_budgets->isChecked();
    o.detailItems = m_detailItems->isChecked();

    // Codes are trimmed, and a description is kept only together with a code, so a description
    // left beside an emptied field does not reach the header.
    o.supplierCode = m_supplier.field->text().trimmed();
    o.supplierName = o.supplierCode.isEmpty() ? QString() : m_supplier.name->text();

    using Tag = StockRange::Tag;
    // The range is taken from m_range rather than from the fields, so it holds the codes as
    // m_range last accepted them.
    o.range = {m_range.code(Tag::Desde), m_range.name(Tag::Desde), m_range.code(Tag::Hasta), m_range.name(Tag::Hasta)};
    o.departmentCode = m_department->value().toString();
    o.departmentName = o.departmentCode.isEmpty() ? QString() : m_department->currentText();

    // currentIndex is -1 on a combo with no current item; qMax makes that the blank "any" entry.
    o.appointmentStatus = qMax(0, m_appointmentStatus->currentIndex());
    o.appointmentReason = qMax(0, m_appointmentReason->currentIndex());

    o.historySerial = m_serial->text().trimmed();
    o.historyProductCode = m_serialProduct;
    // The description travels with the product that the serial search chose. A hand-typed serial
    // clears both, so neither is sent.
    o.historyDescription = m_serialProduct.isEmpty() ? QString() : m_serialName->text();
    o.historyFromHost = m_serialFromHost;

    // The index minus one, because of the blank first entry: the third entry is group 1 and the
    // blank is -1. A disabled box, which has no groups, gives -1 too.
    o.group = m_group->isEnabled() ? m_group->currentIndex() - 1 : -1;
    o.groupName = o.group >= 0 ? m_group->currentText() : QString();
    // Indexes 0 to 2 are Baja, Media, Alta and Pendiente, En Proceso, Finalizada; these are the
    // codes someOf sends when one or two boxes are ticked.
    for (int i = 0; i < 3; ++i) {
        o.priorities[size_t(i)] = m_priorities.at(i)->isChecked();
        o.taskStatuses[size_t(i)] = m_taskStatuses.at(i)->isChecked();
    }
    o.includeDetail = m_includeDetail->isChecked();
}

// A code typed and left, or chosen from the browser: the stored code and its description;
// not found, the browser's message and the field emptied.
void Tk9ReportesForm::lookUp(CodeLookup &code, bool fromButton)
{
    // The watcher's edited mark is cleared at once, even when the lookup is then skipped.
    code.watcher->clearEdited();
    if (isBusy())
        return;
    // Leaving an empty field only puts back the dots, while the button opens the browser even when
    // the field is empty.
    if (!fromButton && code.field->text().trimmed().isEmpty()) {
        if (code.name)
            code.name->setText(kDots);
        return;
    }
    Table table;
    // If the table does not open, the lookup ends silently and the field is left untouched.
    if (!AbrirTabla(table, code.table, m_db) || !table.isActive())
        return;
    QString description;
    QString chosen;
    BuscarCodigo(runner(), description, fromButton ? CodeSender::SearchButton : CodeSender::CodeField,
                 code.field->text().trimmed(), chosen, code.listKind, code.caption, code.descField, code.indexName,
                 table);
    // From the button, an empty choice is a cancelled browser and changes nothing. From the field,
    // it means the code was not found, so the field is emptied and the dots are shown.
    if (fromButton && chosen.isEmpty())
        return;
    code.field->setText(chosen);
    code.watcher->clearEdited();
    if (code.name)
        code.name->setText(chosen.isEmpty() ? kDots : description);
}

// A code typed and not yet left (a mnemonic does not move the focus) is taken as if it had
// been left, before a report reads the page.
void Tk9ReportesForm::takeTypedCodes()
{
    // Only the range fields on show (Existencia and Inventario) whose text differs from the code
    // m_range holds are entered, so an end already taken is not entered twice.
    for (int tag : {int(StockRange::Desde), int(StockRange::Hasta)}) {
        const TVorelEdit *field = tag == StockRange::Hasta ? m_rangeTo : m_rangeFrom;
        if (field->isVisible() && field->text().trimmed() != m_range.code(tag))
            rangeLeft(tag);
    }
    // The supplier counts as not looked up when it has a code but its description still shows the
    // dots.
    if (m_supplier.field->isVisible() && !m_supplier.field->text().trimmed().isEmpty()
        && m_supplier.name->text() == kDots)
        lookUp(m_supplier, false);
}

void Tk9ReportesForm::chooseSerial()
{
    if (isBusy())
        return;
    // m_serialSearch, when set, replaces runSerialSearch; both receive the window and the trimmed
    // serial.
    const SerialSearchChoice chosen =
        m_serialSearch ? m_serialSearch(this, m_serial->text().trimmed()) : runSerialSearch(this, m_serial->text().trimmed());
    // A cancelled search leaves the serial, its product and its description as they were.
    if (chosen.cancelled)
        return;
    m_serial->setText(chosen.serial);
    m_serialProduct = chosen.productCode;
    m_serialFromHost = chosen.fromHost;
    m_serialName->setText(chosen.description.isEmpty() ? kDots : chosen.description);
}

void Tk9ReportesForm::rangeLeft(int tag)
{
    // The text is handed over untrimmed, so m_range decides what of it to keep, and showRange then
    // writes back both ends.
    m_range.enter(tag, (tag == StockRange::Hasta ? m_rangeTo : m_rangeFrom)->text());
    showRange();
}

void Tk9ReportesForm::browseRange(int tag)
{
    if (isBusy())
        return;
    const bool service = m_kind == ReportKind::Inventario;
    Table products;
    // Inventario browses k9RMAInventario and Existencia browses SInventario, matching the captions
    // and list kinds below.
    if (!AbrirTabla(products, service ? QStringLiteral("k9RMAInventario") : QStringLiteral("SInventario"), m_db)
        || !products.isActive())
        return;
    QString code;
    const QString caption =
        service ? QStringLiteral("Listado de Inventario G&S") : QStringLiteral("Listado de Inventario k9");
    // Nothing changes when the browser is cancelled or returns no code.
    if (!BuscarEnLista(runner(), products, caption, code, service ? listkind::InventarioGS : listkind::InventarioK9)
             .chosen
        || code.isEmpty())
        return;
    m_range.enter(tag, code);
    showRange();
}

void Tk9ReportesForm::showRange()
{
    // Both ends are rewritten from m_range, whichever end was entered.
    m_rangeFrom->setText(m_range.code(StockRange::Desde));
    m_rangeFromName->setText(m_range.name(StockRange::Desde));
    m_rangeTo->setText(m_range.code(StockRange::Hasta));
    m_rangeToName->setText(m_range.name(StockRange::Hasta));
    // The watchers' edited marks are cleared after the texts are set, as lookUp does for code
    // fields.
    m_rangeFromWatcher->clearEdited();
    m_rangeToWatcher->clearEdited();
}

// Enter in "SERIAL" opens the serial search (a code field is looked up when it is left).
bool Tk9ReportesForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only a plain Enter on the serial field is consumed; every other event goes on to TEForm.
    if (event->type() == QEvent::KeyPress && isPlainEnter(static_cast<QKeyEvent *>(event))) {
        if (watched == m_serial) {
            chooseSerial();
            return true;
        }
    }
    return TEForm::eventFilter(watched, event);
}

} // namespace k9
