/*
 * A fixed-size filter dialog for one catalogue report kind. The constructor builds a
 * CodeLookupField for every filter except the serial, which gets a plain edit and its own search
 * button. It then places only the fields filterFields allows for the kind and loads the kept
 * filters into them. aceptar copies the shown fields into m_kept through filters(). done reloads
 * m_kept on any other close, so reopening shows the last accepted values. m_fromHost records which
 * product source was chosen, set by productChosen, the serial search or the loaded filters.
 */
#include "reports/catalogue/ui/Tk9RFiltrosForm.h"

#include "core/CodeLists.h"
#include "queries/ListKinds.h"
#include "queries/consultation/ui/CodeLookupField.h"
#include "queries/ui/LookupWindows.h"
#include "reception/ui/ReceptionWidgets.h"
#include "reception/ui/Tk9BusquedaSerialForm.h"
#include "reports/catalogue/ui/FiltrosFields.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace k9 {

using namespace catalogue;
using namespace receptionui;

namespace {

constexpr int kTop = 11;
constexpr int kGap = 8;
constexpr int kMargin = 8;
constexpr int kCaptionWidth = 112;
constexpr int kCodeWidth = 150;
constexpr int kSerialWidth = 220;
constexpr int kButtonWidth = 28;
constexpr int kNameWidth = 260;
// The sum of the margins, the four columns and their 4-pixel gaps: 8+112+4+150+4+28+4+260+8 = 578.
constexpr int kWidth = kMargin + kCaptionWidth + 4 + kCodeWidth + 4 + kButtonWidth + 4 + kNameWidth + kMargin;

// buildWindow creates the widgets in this order and placeFields stacks them in it, so Tab order
// and row order agree.
const QList<FilterField> kAllFields{FilterField::Rma,         FilterField::Operation,      FilterField::Technician,
                                    FilterField::Supplier,    FilterField::Client,         FilterField::HostProduct,
                                    FilterField::ServiceProduct, FilterField::Serial};

} // namespace

Tk9RFiltrosForm::Tk9RFiltrosForm(ReportKind kind, bool budgets, const CatalogueFilters &kept, QWidget *parent)
    : TEForm(parent), m_kind(kind), m_budgets(budgets), m_kept(kept)
{
    setObjectName(QStringLiteral("Tk9RFiltrosForm"));
    setWindowTitle(QStringLiteral("Filtros"));
    buildWindow();
    placeFields();
    load(m_kept);
}

Tk9RFiltrosForm::~Tk9RFiltrosForm() = default;

BrowserRunner &Tk9RFiltrosForm::runner()
{
    // An injected m_runner takes precedence. Otherwise one WindowBrowserRunner is created on first
    // use, owned by the form and reused afterward.
    if (m_runner)
        return *m_runner;
    if (!m_windowRunner)
        m_windowRunner = std::make_unique<WindowBrowserRunner>(this);
    return *m_windowRunner;
}

void Tk9RFiltrosForm::buildWindow()
{
    // Decides both the operation list's caption and the FRI_TIPO value its lookup filters on.
    const bool budgetOperations = operationIsBudget(m_kind, m_budgets);
    // Serial has no entry here; every other field in kAllFields must have one, or lookups.at()
    // below throws.
    const std::map<FilterField, std::pair<QString, CodeLookup>> lookups{
        {FilterField::Rma,
         {QStringLiteral("EFRMA"),
          {QStringLiteral("k9Recepcion"), true, listkind::DocumentosRMA, QStringLiteral("Documentos RMA"),
           QStringLiteral("RMA_CONTACTO"), QStringLiteral("RMA_KEYSTATUS")}}},
        {FilterField::Operation,
         {QStringLiteral("EFPresupuesto"),
          {QStringLiteral("k9RMAOperaciones"), true, listkind::Operaciones,
           budgetOperations ? QStringLiteral("Presupuestos") : QStringLiteral("Servicios"),
           QStringLiteral("FRI_DOCUMENTO"), QString(), QStringLiteral("FRI_TIPO = ?"),
           {int(budgetOperations ? OperationType::Presupuesto : OperationType::Servicio)}}}},
        {FilterField::Technician,
         {QStringLiteral("EFTecnico"),
          {QStringLiteral("SVendedores"), false, listkind::Empleados, QStringLiteral("Listado de Empleados"),
           QStringLiteral("FV_DESCRIPCION")}}},
        {FilterField::Supplier,
         {QStringLiteral("EFTercero"),
          {QStringLiteral("SProveedor"), false, listkind::Proveedores, QStringLiteral("Listado de Proveedores"),
           QStringLiteral("FP_DESCRIPCION")}}},
        {FilterField::Client,
         {QStringLiteral("EFCliente"),
          {QStringLiteral("SClientes"), false, listkind::Clientes, QStringLiteral("Listado de Clientes"),
           QStringLiteral("FC_DESCRIPCION")}}},
        {FilterField::HostProduct,
         {QStringLiteral("EFProducto"),
          {QStringLiteral("SInventario"), false, listkind::InventarioK9, QStringLiteral("Listado de Inventario k9"),
           QStringLiteral("FI_DESCRIPCION")}}},
        {FilterField::ServiceProduct,
         {QStringLiteral("EFProducto2"),
          {QStringLiteral("k9RMAInventario"), true, listkind::InventarioGS,
           QStringLiteral("Listado de Inventario G&S"), QStringLiteral("FIR_DESCRIPCION")}}},
    };

    // Created in the order they stack, so that Tab follows them down.
    for (const FilterField f : kAllFields) {
        const QString caption = filterCaption(f, m_kind, m_budgets);
        if (f == FilterField::Serial) {
            m_serial = edit(QStringLiteral("EFSerial"), 35, this);
            m_serialButton = lookupButton(QStringLiteral("AtachBSerial"), QStringLiteral("Busqueda de Seriales"), this);
            m_serialButton->setFocusPolicy(Qt::NoFocus);
            m_serialCaption = label(QStringLiteral("LSerial"), caption, this);
            m_serialCaption->setBuddy(m_serial);
            connect(m_serialButton, &QPushButton::clicked, this, &Tk9RFiltrosForm::chooseSerial);
            continue;
        }
        const auto &[name, lookup] = lookups.at(f);
        // The lambda calls runner() at lookup time rather than at construction, so a runner set
        // later is still used.
        auto *code = new CodeLookupField(name, caption, 20, lookup, [this]() -> BrowserRunner & { return runner(); },
                                         this);
        m_codes[f] = code;
    }
    // Only for these kinds does choosing one product clear the other and record which source was
    // taken.
    if (exclusiveProducts(m_kind)) {
        connect(m_codes[FilterField::HostProduct], &CodeLookupField::chosen, this, [this] { productChosen(true); });
        connect(m_codes[FilterField::ServiceProduct], &CodeLookupField::chosen, this,
                [this] { productChosen(false); });
    }
    m_aceptar = button(QStringLiteral("BAceptar"), QStringLiteral("&Aceptar"), this);
    connect(m_aceptar, &QPushButton::clicked, this, &Tk9RFiltrosForm::aceptar);
}

// The kind's fields from the top, each row its caption, field, lookup button and name; the
// others hidden. "&Aceptar" at the bottom right.
void Tk9RFiltrosForm::placeFields()
{
    const QList<FilterField> shown = filterFields(m_kind);
    // Every row uses the serial edit's height.
    const int rowHeight = m_serial->sizeHint().height();
    // The names in one column after the widest lookup button ("k9" and "G&S" carry a text).
    int buttonWidth = std::max(kButtonWidth, m_serialButton->sizeHint().width());
    for (const auto &[f, code] : m_codes)
        buttonWidth = std::max(buttonWidth, code->button()->sizeHint().width());
    int y = kTop;
    for (const FilterField f : kAllFields) {
        const bool visible = shown.contains(f);
        QWidget *field = m_serial;
        QWidget *caption = m_serialCaption;
        QWidget *lookupButton = m_serialButton;
        QWidget *name = nullptr;
        if (f != FilterField::Serial) {
            CodeLookupField *code = m_codes.at(f);
            code->setVisible(visible);
            field = code->field();
            caption = code->caption();
            lookupButton = code->button();
            // A document has no name of its own to show.
            name = f == FilterField::Rma ? nullptr : code->name();
            if (!name)
                code->name()->hide();
        }
        // The serial parts have no wrapper widget, so each part is shown or hidden directly.
        // Hidden fields take no row and do not advance y.
        for (QWidget *w : {field, caption, lookupButton})
            w->setVisible(visible);
        if (!visible)
            continue;
        int x = kMargin;
        caption->setGeometry(x, y, kCaptionWidth, rowHeight);
        x += kCaptionWidth + 4;
        const int width = f == FilterField::Serial ? kSerialWidth : kCodeWidth;
        field->setGeometry(x, y, width, rowHeight);
        x += width + 4;
        lookupButton->setGeometry(x, y, std::max(kButtonWidth, lookupButton->sizeHint().width()), rowHeight);
        // The name column's x is fixed by the widest button. With buttonWidth 28, x = 310, and the
        // name width is 578-8-310 = 260, which is kNameWidth.
        x = kMargin + kCaptionWidth + 4 + kCodeWidth + 4 + buttonWidth + 4;
        if (name)
            name->setGeometry(x, y, kWidth - kMargin - x, rowHeight);
        y += rowHeight + kGap;
    }
    const QSize buttonSize = m_aceptar->sizeHint();
    // The kind's height, or more when the fields and the button need it.
    const int height = std::max(filtersHeight(m_kind), y + buttonSize.height() + kMargin);
    // Anchored to the bottom-right corner of the final height, so extra height from filtersHeight
    // opens space above the button.
    m_aceptar->setGeometry(kWidth - kMargin - buttonSize.width(), height - kMargin - buttonSize.height(),
                           buttonSize.width(), buttonSize.height());
    setFixedSize(kWidth, height);
}

void Tk9RFiltrosForm::load(const CatalogueFilters &f)
{
    // An RMA shows no name, so only its code is set.
    m_codes.at(FilterField::Rma)->set(f.rma, QString());
    // A key of 0 shows an empty code rather than "0".
    m_codes.at(FilterField::Operation)
        ->set(f.operationKey ? QString::number(f.operationKey) : QString(), f.operationDocument);
    m_codes.at(FilterField::Technician)->set(f.technicianCode, f.technicianName);
    m_codes.at(FilterField::Supplier)->set(f.supplierCode, f.supplierName);
    m_codes.at(FilterField::Client)->set(f.clientCode, f.clientName);
    m_codes.at(FilterField::HostProduct)->set(f.hostProductCode, f.hostProductName);
    m_codes.at(FilterField::ServiceProduct)->set(f.serviceProductCode, f.serviceProductName);
    m_serial->setText(f.serial);
    m_fromHost = f.fromHost;
}

CatalogueFilters Tk9RFiltrosForm::filters() const
{
    // Starts from m_kept, so fields hidden for this kind keep their previous values.
    CatalogueFilters f = m_kept;
    const QList<FilterField> shown = filterFields(m_kind);
    auto take = [&](FilterField field, QString &code, QString *name) {
        if (!shown.contains(field))
            return;
        const CodeLookupField *c = m_codes.at(field);
        code = c->code();
        if (name)
            *name = c->nameText();
    };
    take(FilterField::Rma, f.rma, nullptr);
    if (shown.contains(FilterField::Operation)) {
        QString key;
        take(FilterField::Operation, key, &f.operationDocument);
        // A code that does not parse as a number gives 0; the document name is then cleared so no
        // name remains without a key.
        f.operationKey = key.toLongLong();
        if (!f.operationKey)
            f.operationDocument.clear();
    }
    take(FilterField::Technician, f.technicianCode, &f.technicianName);
    take(FilterField::Supplier, f.supplierCode, &f.supplierName);
    take(FilterField::Client, f.clientCode, &f.clientName);
    take(FilterField::HostProduct, f.hostProductCode, &f.hostProductName);
    take(FilterField::ServiceProduct, f.serviceProductCode, &f.serviceProductName);
    if (shown.contains(FilterField::Serial))
        f.serial = m_serial->text().trimmed();
    f.fromHost = m_fromHost;
    return f;
}

// Kinds 6 and 7: the product taken sets the source, and the other one is emptied.
void Tk9RFiltrosForm::productChosen(bool host)
{
    m_fromHost = host;
    m_codes.at(host ? FilterField::ServiceProduct : FilterField::HostProduct)->clear();
}

void Tk9RFiltrosForm::chooseSerial()
{
    // An injected m_serialSearch replaces the standard serial search dialog.
    const SerialSearchChoice choice =
        m_serialSearch ? m_serialSearch(this, m_serial->text()) : runSerialSearch(this, m_serial->text());
    // Cancelling leaves both the serial text and the product source unchanged.
    if (choice.cancelled)
        return;
    m_serial->setText(choice.serial);
    m_fromHost = choice.fromHost;
}

void Tk9RFiltrosForm::aceptar()
{
    // m_kept is updated before accept(), because done() with Accepted does not reload it.
    m_kept = filters();
    m_accepted = true;
    accept();
}

// Closed any other way than "&Aceptar": what was typed is dropped.
void Tk9RFiltrosForm::done(int result)
{
    // Any result other than Accepted discards the edits by reloading m_kept, including m_fromHost.
    if (result != Accepted) {
        m_accepted = false;
        load(m_kept);
    }
    TEForm::done(result);
}

} // namespace k9
