/*
 * Builds and runs the consultation's filter dialog: four code lookups, a serial field with its own
 * search, two date ranges and fifteen check boxes grouped under status, contact and payment. The
 * caller calls load() to fill every widget from a ConsultaCriteria and clear the cancelled mark,
 * shows the dialog modally, then reads cancelled() and criteria(), which copies the widgets back
 * into a new ConsultaCriteria. Every code lookup reaches its browser through runner(). That is the
 * browser set with setBrowserRunner or, when none is set, one lookup window that the dialog
 * creates on first use and owns.
 */
#include "queries/consultation/ui/Tk9FiltroConsultaForm.h"

#include "queries/ListKinds.h"
#include "queries/ui/LookupWindows.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace k9 {

using namespace receptionui;

namespace {

// The boxes' captions, CB1 to CB15.
const std::array<const char *, kConsultaBoxes> kBoxCaptions{
    "Pendientes", "Recibidos",     "Presupuestados", "Servicio",  "Garantía",
    "Entregados", "Finalizados",   "Anulados",       "Contactado", "No Contactado",
    "Pagado",     "No Pagado",     "Sin Pago",       "Aprobados / Finalizados", "Por Aprobar / No Finalizados",
};

} // namespace

Tk9FiltroConsultaForm::Tk9FiltroConsultaForm(QWidget *parent) : TEForm(parent)
{
    setObjectName(QStringLiteral("Tk9FiltroConsultaForm"));
    setWindowTitle(QStringLiteral("Filtros"));
    buildWindow();
}

Tk9FiltroConsultaForm::~Tk9FiltroConsultaForm() = default;

// Returns the browser that was set, if any. Otherwise it creates a WindowBrowserRunner on this
// dialog the first time it is needed and reuses it afterwards, so all lookup fields share one
// window.
BrowserRunner &Tk9FiltroConsultaForm::runner()
{
    if (m_runner)
        return *m_runner;
    if (!m_windowRunner)
        m_windowRunner = std::make_unique<WindowBrowserRunner>(this);
    return *m_windowRunner;
}

// Each field gets a lambda rather than a runner reference. The lambda reads m_runner when it is
// called, so a browser set with setBrowserRunner after the window is built is still the one used.
// The caption, field, button and name go in columns 0 to 3 of `row`.
CodeLookupField *Tk9FiltroConsultaForm::addCodeField(QGridLayout *grid, int row, const QString &fieldName,
                                                     const QString &caption, CodeLookup lookup)
{
    auto *code = new CodeLookupField(fieldName, caption, 20, std::move(lookup), [this]() -> BrowserRunner & {
        return runner();
    }, grid->parentWidget());
    code->name()->setMinimumWidth(200);
    grid->addWidget(code->caption(), row, 0);
    grid->addWidget(code->field(), row, 1);
    grid->addWidget(code->button(), row, 2);
    grid->addWidget(code->name(), row, 3);
    return code;
}

void Tk9FiltroConsultaForm::buildWindow()
{
    auto *codes = new QGroupBox(this);
    auto *g = new QGridLayout(codes);
    m_employee = addCodeField(g, 0, QStringLiteral("EFTecnico"), QStringLiteral("Recibido por  : "),
                              {QStringLiteral("SVendedores"), false, listkind::Empleados,
                               QStringLiteral("Listado de Empleados"), QStringLiteral("FV_DESCRIPCION")});
    m_hostProduct = addCodeField(g, 1, QStringLiteral("EFProducto"), QStringLiteral("Inventario k9 : "),
                                 {QStringLiteral("SInventario"), false, listkind::InventarioK9,
                                  QStringLiteral("Listado de Inventario k9"), QStringLiteral("FI_DESCRIPCION")});
    // The doubled ampersand in the caption makes the label show a literal "&" instead of marking a
    // mnemonic. The list title is not a label caption and keeps a single "&".
    m_serviceProduct = addCodeField(g, 2, QStringLiteral("EFProducto2"), QStringLiteral("Inventario G&&S : "),
                                    {QStringLiteral("k9RMAInventario"), true, listkind::InventarioGS,
                                     QStringLiteral("Listado de Inventario G&S"), QStringLiteral("FIR_DESCRIPCION")});
    m_client = addCodeField(g, 3, QStringLiteral("EFCliente"), QStringLiteral("Cliente       : "),
                            {QStringLiteral("SClientes"), false, listkind::Clientes,
                             QStringLiteral("Listado de Clientes"), QStringLiteral("FC_DESCRIPCION")});
    // The serial is a plain edit with a search button, not a code lookup, so it has no name
    // column. Column 3 is stretched so the lookups' name labels take the spare width.
    m_serial = edit(QStringLiteral("EFSerial"), 35, codes);
    m_serialButton = lookupButton(QStringLiteral("AtachBSerial"), QStringLiteral("Busqueda de Seriales"), codes);
    // With NoFocus the button is skipped by Tab, so focus goes from the serial field straight to
    // the next control.
    m_serialButton->setFocusPolicy(Qt::NoFocus);
    auto *serialCaption = new QLabel(QStringLiteral("Serial        : "), codes);
    serialCaption->setBuddy(m_serial);
    g->addWidget(serialCaption, 4, 0);
    g->addWidget(m_serial, 4, 1);
    g->addWidget(m_serialButton, 4, 2);
    g->setColumnStretch(3, 1);
    connect(m_serialButton, &QPushButton::clicked, this, &Tk9FiltroConsultaForm::chooseSerial);

    // Builds a captioned box with "Desde"/"Hasta" edits and hands the two edits back through the
    // out-pointers, which become the dialog's date members.
    auto dateGroup = [this](const QString &caption, const QString &from, const QString &to, TVorelDateEdit **fromEdit,
                            TVorelDateEdit **toEdit) {
        auto *group = new QGroupBox(caption, this);
        auto *row = new QHBoxLayout(group);
        *fromEdit = dateEdit(from, group, true);
        *toEdit = dateEdit(to, group, true);
        row->addWidget(new QLabel(QStringLiteral("Desde :"), group));
        row->addWidget(*fromEdit);
        row->addWidget(new QLabel(QStringLiteral("Hasta :"), group));
        row->addWidget(*toEdit);
        return group;
    };
    auto *dates = new QHBoxLayout;
    dates->addWidget(dateGroup(QStringLiteral("Fecha Emisión "), QStringLiteral("EDesde"), QStringLiteral("EHasta"),
                               &m_issueFrom, &m_issueTo));
    dates->addWidget(dateGroup(QStringLiteral("Fecha Entrega"), QStringLiteral("GDesde"), QStringLiteral("GHasta"),
                               &m_deliveryFrom, &m_deliveryTo));

    // Box i gets caption i and object name "CB" + (i + 1). boxGroup later takes the boxes by
    // ConsultaBox value, so the caption order must follow the enum's order or a box ends up under
    // the wrong group.
    for (int i = 0; i < kConsultaBoxes; ++i) {
        m_boxes[size_t(i)] = new QCheckBox(QString::fromUtf8(kBoxCaptions[size_t(i)]), this);
        m_boxes[size_t(i)]->setObjectName(QStringLiteral("CB") + QString::number(i + 1));
    }
    // Moves boxes that already exist into the group and fills the grid row by row. With 2 columns
    // the n-th box goes to row n / 2, column n % 2; for example the fifth (n = 4) goes to row 2,
    // column 0. A box named in two groups would end up only in the later one.
    auto boxGroup = [this](const QString &caption, std::initializer_list<ConsultaBox> boxes, int columns) {
        auto *group = new QGroupBox(caption, this);
        auto *grid = new QGridLayout(group);
        int n = 0;
        for (ConsultaBox b : boxes) {
            QCheckBox *box = m_boxes[size_t(b)];
            box->setParent(group);
            grid->addWidget(box, n / columns, n % columns);
            ++n;
        }
        return group;
    };
    using B = ConsultaBox;
    // Ten status boxes in two columns make five rows. The contact and payment groups below are
    // single columns.
    QGroupBox *statuses = boxGroup(QStringLiteral(" Estatus "),
                                   {B::Pendientes, B::Recibidos, B::Presupuestados, B::Servicio, B::Garantia,
                                    B::Entregados, B::Finalizados, B::Anulados, B::Aprobados, B::PorAprobar},
                                   2);
    QGroupBox *contact = boxGroup(QStringLiteral(" Contacto "), {B::Contactado, B::NoContactado}, 1);
    QGroupBox *payment = boxGroup(QStringLiteral(" Pago "), {B::Pagado, B::NoPagado, B::SinPago}, 1);
    auto *boxes = new QHBoxLayout;
    // The status group takes two thirds of the width and the contact/payment column one third.
    boxes->addWidget(statuses, 2);
    auto *right = new QVBoxLayout;
    right->addWidget(contact);
    right->addWidget(payment);
    boxes->addLayout(right, 1);

    m_aceptar = button(QStringLiteral("BAceptar"), QStringLiteral("&Aceptar"), this);
    m_cancelar = button(QStringLiteral("BCancelar"), QStringLiteral("&Cancelar"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_aceptar);
    buttons->addWidget(m_cancelar);
    connect(m_aceptar, &QPushButton::clicked, this, &Tk9FiltroConsultaForm::aceptar);
    connect(m_cancelar, &QPushButton::clicked, this, &Tk9FiltroConsultaForm::cancelar);

    auto *v = new QVBoxLayout(this);
    v->addWidget(codes);
    v->addLayout(dates);
    v->addLayout(boxes);
    v->addLayout(buttons);
}

void Tk9FiltroConsultaForm::chooseSerial()
{
    // Uses the injected search when one is set. Otherwise it runs the standard serial search and
    // turns a cancelled choice into an empty text.
    const QString serial = m_serialSearch ? m_serialSearch(this, m_serial->text())
                                          : [this] {
                                                const SerialSearchChoice c = runSerialSearch(this, m_serial->text());
                                                return c.cancelled ? QString() : c.serial;
                                            }();
    // An empty result leaves the field as it was, so leaving the search without a choice never
    // wipes the typed serial.
    if (!serial.isEmpty())
        m_serial->setText(serial);
}

void Tk9FiltroConsultaForm::load(const ConsultaCriteria &c)
{
    // Cleared first, so a dialog that was cancelled earlier starts afresh with each load.
    m_cancelled = false;
    m_employee->set(c.employeeCode, c.employeeName);
    m_hostProduct->set(c.hostProductCode, c.hostProductName);
    m_serviceProduct->set(c.serviceProductCode, c.serviceProductName);
    m_client->set(c.clientCode, c.clientName);
    m_serial->setText(c.serial);
    m_issueFrom->setDate(c.issueFrom);
    m_issueTo->setDate(c.issueTo);
    m_deliveryFrom->setDate(c.deliveryFrom);
    m_deliveryTo->setDate(c.deliveryTo);
    for (int i = 0; i < kConsultaBoxes; ++i)
        m_boxes[size_t(i)]->setChecked(c.boxes[size_t(i)]);
}

ConsultaCriteria Tk9FiltroConsultaForm::criteria() const
{
    // Starts from a default ConsultaCriteria and overwrites every field the dialog shows.
    ConsultaCriteria c;
    auto take = [](const CodeLookupField *code, QString &value, QString &name) {
        value = code->code();
        name = code->nameText();
    };
    take(m_employee, c.employeeCode, c.employeeName);
    take(m_hostProduct, c.hostProductCode, c.hostProductName);
    take(m_serviceProduct, c.serviceProductCode, c.serviceProductName);
    take(m_client, c.clientCode, c.clientName);
    // The serial is the only value trimmed here; codes and names are taken as the lookup fields
    // return them.
    c.serial = m_serial->text().trimmed();
    c.issueFrom = m_issueFrom->date();
    c.issueTo = m_issueTo->date();
    c.deliveryFrom = m_deliveryFrom->date();
    c.deliveryTo = m_deliveryTo->date();
    for (int i = 0; i < kConsultaBoxes; ++i)
        c.boxes[size_t(i)] = m_boxes[size_t(i)]->isChecked();
    return c;
}

void Tk9FiltroConsultaForm::aceptar()
{
    // Cleared before accept() so cancelled() is false on return from the modal loop.
    m_cancelled = false;
    accept();
}

void Tk9FiltroConsultaForm::cancelar()
{
    // load() with empty criteria empties every widget and also clears m_cancelled. The mark must
    // therefore be set after the load, or cancelling would read as accepted.
    load(ConsultaCriteria{});
    m_cancelled = true;
    reject();
}

} // namespace k9
