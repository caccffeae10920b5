#include "queries/consultation/ui/Tk9FiltroConsultaForm.h"

#include "data/Table.h"
#include "data/TableHelpers.h"
#include "data/Workspace.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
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

const QString kDots = QStringLiteral("...");

// The boxes' captions, CB1 to CB15.
const std::array<const char *, kConsultaBoxes> kBoxCaptions{
    "Pendientes", "Recibidos",     "Presupuestados", "Servicio",  "Garantía",
    "Entregados", "Finalizados",   "Anulados",       "Contactado", "No Contactado",
    "Pagado",     "No Pagado",     "Sin Pago",       "Aprobados / Finalizados", "Por Aprobar / No Finalizados",
};

QString nameShown(const QLabel *name)
{
    const QString text = name->text();
    return text == kDots ? QString() : text;
}

} // namespace

Tk9FiltroConsultaForm::Tk9FiltroConsultaForm(QWidget *parent) : TEForm(parent)
{
    setObjectName(QStringLiteral("Tk9FiltroConsultaForm"));
    setWindowTitle(QStringLiteral("Filtros"));
    buildWindow();
}

Tk9FiltroConsultaForm::~Tk9FiltroConsultaForm() = default;

BrowserRunner &Tk9FiltroConsultaForm::runner()
{
    if (m_runner)
        return *m_runner;
    if (!m_windowRunner)
        m_windowRunner = std::make_unique<WindowBrowserRunner>(this);
    return *m_windowRunner;
}

Tk9FiltroConsultaForm::CodeField *Tk9FiltroConsultaForm::addCodeField(QGridLayout *grid, int row,
                                                                     const QString &fieldName, const QString &caption,
                                                                     const QString &table, bool moduleDir, int kind,
                                                                     const QString &browserCaption,
                                                                     const QString &nameField)
{
    auto code = std::make_unique<CodeField>();
    QWidget *box = grid->parentWidget();
    code->field = edit(fieldName, 20, box);
    code->button = lookupButton(QStringLiteral("AtachB") + fieldName.mid(2), browserCaption, box);
    code->button->setFocusPolicy(Qt::NoFocus);
    code->name = label(QStringLiteral("LDesc") + fieldName.mid(2), kDots, box);
    code->name->setMinimumWidth(200);
    code->table = table;
    code->moduleDir = moduleDir;
    code->kind = kind;
    code->caption = browserCaption;
    code->nameField = nameField;
    auto *l = new QLabel(caption, box);
    l->setBuddy(code->field);
    grid->addWidget(l, row, 0);
    grid->addWidget(code->field, row, 1);
    grid->addWidget(code->button, row, 2);
    grid->addWidget(code->name, row, 3);
    CodeField *raw = code.get();
    m_codes.push_back(std::move(code));
    raw->watcher = new LeaveWatcher(raw->field, true, [this, raw] { lookUp(*raw, false); });
    connect(raw->button, &QPushButton::clicked, this, [this, raw] { lookUp(*raw, true); });
    return raw;
}

void Tk9FiltroConsultaForm::buildWindow()
{
    auto *codes = new QGroupBox(this);
    auto *g = new QGridLayout(codes);
    m_employee = addCodeField(g, 0, QStringLiteral("EFTecnico"), QStringLiteral("Recibido por  : "),
                              QStringLiteral("SVendedores"), false, listkind::Empleados,
                              QStringLiteral("Listado de Empleados"), QStringLiteral("FV_DESCRIPCION"));
    m_hostProduct = addCodeField(g, 1, QStringLiteral("EFProducto"), QStringLiteral("Inventario k9 : "),
                                 QStringLiteral("SInventario"), false, listkind::InventarioK9,
                                 QStringLiteral("Listado de Inventario k9"), QStringLiteral("FI_DESCRIPCION"));
    m_serviceProduct = addCodeField(g, 2, QStringLiteral("EFProducto2"), QStringLiteral("Inventario G&&S : "),
                                    QStringLiteral("k9RMAInventario"), true, listkind::InventarioGS,
                                    QStringLiteral("Listado de Inventario G&S"), QStringLiteral("FIR_DESCRIPCION"));
    m_client = addCodeField(g, 3, QStringLiteral("EFCliente"), QStringLiteral("Cliente       : "),
                            QStringLiteral("SClientes"), false, listkind::Clientes,
                            QStringLiteral("Listado de Clientes"), QStringLiteral("FC_DESCRIPCION"));
    m_serial = edit(QStringLiteral("EFSerial"), 35, codes);
    m_serialButton = lookupButton(QStringLiteral("AtachBSerial"), QStringLiteral("Busqueda de Seriales"), codes);
    m_serialButton->setFocusPolicy(Qt::NoFocus);
    auto *serialCaption = new QLabel(QStringLiteral("Serial        : "), codes);
    serialCaption->setBuddy(m_serial);
    g->addWidget(serialCaption, 4, 0);
    g->addWidget(m_serial, 4, 1);
    g->addWidget(m_serialButton, 4, 2);
    g->setColumnStretch(3, 1);
    connect(m_serialButton, &QPushButton::clicked, this, &Tk9FiltroConsultaForm::chooseSerial);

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

    for (int i = 0; i < kConsultaBoxes; ++i) {
        m_boxes[size_t(i)] = new QCheckBox(QString::fromUtf8(kBoxCaptions[size_t(i)]), this);
        m_boxes[size_t(i)]->setObjectName(QStringLiteral("CB") + QString::number(i + 1));
    }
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
    QGroupBox *statuses = boxGroup(QStringLiteral(" Estatus "),
                                   {B::Pendientes, B::Recibidos, B::Presupuestados, B::Servicio, B::Garantia,
                                    B::Entregados, B::Finalizados, B::Anulados, B::Aprobados, B::PorAprobar},
                                   2);
    QGroupBox *contact = boxGroup(QStringLiteral(" Contacto "), {B::Contactado, B::NoContactado}, 1);
    QGroupBox *payment = boxGroup(QStringLiteral(" Pago "), {B::Pagado, B::NoPagado, B::SinPago}, 1);
    auto *boxes = new QHBoxLayout;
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

// From the button the browser; from the field being left the typed code checked. The name
// of the code goes beside it; a code not found is emptied.
void Tk9FiltroConsultaForm::lookUp(CodeField &code, bool fromButton)
{
    if (!fromButton && code.field->text().trimmed().isEmpty()) {
        code.field->clear();
        code.name->setText(kDots);
        return;
    }
    Table table;
    if (!AbrirTabla(table, code.table, code.moduleDir ? paths().DirRMA : paths().DirDatos) || !table.isActive())
        return;
    QString name = code.name->text();
    QString chosen;
    BuscarCodigo(runner(), name, fromButton ? CodeSender::SearchButton : CodeSender::CodeField, code.field->text(),
                 chosen, code.kind, code.caption, code.nameField, QString(), table);
    if (fromButton && chosen.isEmpty())
        return;
    code.field->setText(chosen);
    code.watcher->clearEdited();
    code.name->setText(chosen.isEmpty() ? kDots : name);
}

void Tk9FiltroConsultaForm::chooseSerial()
{
    const QString serial = m_serialSearch ? m_serialSearch(this, m_serial->text())
                                          : [this] {
                                                const SerialSearchChoice c = runSerialSearch(this, m_serial->text());
                                                return c.cancelled ? QString() : c.serial;
                                            }();
    if (!serial.isEmpty())
        m_serial->setText(serial);
}

void Tk9FiltroConsultaForm::load(const ConsultaCriteria &c)
{
    m_cancelled = false;
    auto put = [](CodeField *code, const QString &value, const QString &name) {
        code->field->setText(value);
        code->name->setText(value.isEmpty() || name.isEmpty() ? kDots : name);
        code->watcher->clearEdited();
    };
    put(m_employee, c.employeeCode, c.employeeName);
    put(m_hostProduct, c.hostProductCode, c.hostProductName);
    put(m_serviceProduct, c.serviceProductCode, c.serviceProductName);
    put(m_client, c.clientCode, c.clientName);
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
    ConsultaCriteria c;
    auto take = [](const CodeField *code, QString &value, QString &name) {
        value = code->field->text().trimmed();
        name = value.isEmpty() ? QString() : nameShown(code->name);
    };
    take(m_employee, c.employeeCode, c.employeeName);
    take(m_hostProduct, c.hostProductCode, c.hostProductName);
    take(m_serviceProduct, c.serviceProductCode, c.serviceProductName);
    take(m_client, c.clientCode, c.clientName);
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
    m_cancelled = false;
    accept();
}

void Tk9FiltroConsultaForm::cancelar()
{
    load(ConsultaCriteria{});
    m_cancelled = true;
    reject();
}

} // namespace k9
