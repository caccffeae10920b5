// The new-appointment page ("Programar Citas"): the RMA item, product, client and serial with
// their lookups (one handler, by tag), the previous appointments of the product and serial,
// "&Guardar" and "&Cancelar".
#include "scheduling/ui/Tk9TareasRMAForm.h"

#include "controls/MemoVorel.h"
#include "controls/VorelDateEdit.h"
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Table.h"
#include "queries/ListKinds.h"
#include "queries/Lookup.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>

namespace k9 {

using namespace receptionui;

QWidget *Tk9TareasRMAForm::buildNewAppointmentPage()
{
    auto *page = new QGroupBox(QStringLiteral("Programar Citas"), this);
    page->setObjectName(QStringLiteral("PaginaProgramarCitas"));
    auto *v = new QVBoxLayout(page);
    auto *g = new QGridLayout;
    // Each button stores its tag as a property, and its click calls itemCommand with that tag.
    // Tags 0/1 pick RMA items from k9 or G&S, 2/3 pick products from k9 or G&S, 4 and 5 check the
    // client from its button or on leaving the field, 6 runs the serial search, and 7 is leaving
    // the serial field.
    auto lookupButton = [&](const QString &name, const QString &hint, int tag) {
        QPushButton *b = receptionui::lookupButton(name, hint, page);
        b->setProperty("tag", tag);
        connect(b, &QPushButton::clicked, this, [this, tag] { itemCommand(tag); });
        return b;
    };
    // RMA and product come from their lookups only (Backspace empties them: eventFilter).
    m_rma = edit(QStringLiteral("ERMA"), 20, page, QStringLiteral("Documento RMA"));
    m_product = edit(QStringLiteral("EProda2"), 30, page, QStringLiteral("Código del producto"));
    // setReadOnly blocks typing, but the installed filter sees key presses first. On Backspace it
    // clears the field, which fires the textChanged handlers below.
    for (TVorelEdit *e : {m_rma, m_product}) {
        e->setReadOnly(true);
        e->installEventFilter(this);
    }
    // The first RMA button carries tag 1 (G&S) and the second carries tag 0 (k9). itemCommand
    // treats tag 0 as the host inventory.
    m_rmaButton1 = lookupButton(QStringLiteral("AttacheBRMA1"), QStringLiteral("Items RMA, Inventario G&S"), 1);
    m_rmaButton2 = lookupButton(QStringLiteral("AttacheBRMA2"), QStringLiteral("Items RMA, Inventario k9"), 0);
    m_productButton1 = lookupButton(QStringLiteral("AttacheBProd1"), QStringLiteral("Listado de Inventario k9"), 2);
    m_productButton2 = lookupButton(QStringLiteral("AttacheBProd2"), QStringLiteral("Listado de Inventario G&S"), 3);
    m_productLabel = label(QStringLiteral("LProducto"), scheduling::kNotChosen, page);
    m_client = edit(QStringLiteral("ECliente2"), 20, page, QStringLiteral("Código del cliente"));
    m_clientButton = lookupButton(QStringLiteral("AttacheBCliente"), QStringLiteral("Listado de Clientes"), 4);
    m_clientLabel = label(QStringLiteral("LCliente"), scheduling::kNotChosen, page);
    m_serial = edit(QStringLiteral("ESerial"), 35, page, QStringLiteral("Serial del producto"));
    m_serialButton = lookupButton(QStringLiteral("AttacheBSerial"), QStringLiteral("Busqueda de Seriales"), 6);
    m_date = new TVorelDateEdit(page);
    m_date->setObjectName(QStringLiteral("EFecha"));
    m_date->setAllowBlank(true);
    m_reason = new QComboBox(page);
    m_reason->setObjectName(QStringLiteral("ComboBRazon"));
    m_reason->addItems(reasonTexts());
    // No reason is chosen at first, so saveAppointment passes index -1 to the validity check.
    m_reason->setCurrentIndex(-1);
    m_description = edit(QStringLiteral("EDescripcion"), 100, page, QStringLiteral("Descripción de la cita"));
    m_detail = new TMemoVorel(page);
    m_detail->setObjectName(QStringLiteral("MemoDetalleCita"));
    // With this set, Tab moves to the next control instead of inserting a tab into the detail.
    m_detail->setTabChangesFocus(true);
    m_detail->setFixedHeight(m_detail->fontMetrics().lineSpacing() * 4 + 12);

    auto caption = [&](int row, const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, page);
        l->setBuddy(buddy);
        g->addWidget(l, row, 0);
    };
    caption(0, QStringLiteral("Doc. RMA :"), m_rma);
    g->addWidget(m_rma, 0, 1);
    g->addWidget(m_rmaButton1, 0, 2);
    g->addWidget(m_rmaButton2, 0, 3);
    caption(1, QStringLiteral("Producto :"), m_product);
    g->addWidget(m_product, 1, 1);
    g->addWidget(m_productButton1, 1, 2);
    g->addWidget(m_productButton2, 1, 3);
    g->addWidget(m_productLabel, 1, 4);
    caption(2, QStringLiteral("Serial :"), m_serial);
    g->addWidget(m_serial, 2, 1);
    g->addWidget(m_serialButton, 2, 2);
    caption(3, QStringLiteral("Contacto :"), m_client);
    g->addWidget(m_client, 3, 1);
    g->addWidget(m_clientButton, 3, 2);
    g->addWidget(m_clientLabel, 3, 3, 1, 2);
    caption(4, QStringLiteral("Fecha :"), m_date);
    g->addWidget(m_date, 4, 1);
    caption(5, QStringLiteral("Razón :"), m_reason);
    g->addWidget(m_reason, 5, 1);
    caption(6, QStringLiteral("Descripción :"), m_description);
    g->addWidget(m_description, 6, 1, 1, 4);
    auto *detailCaption = new QLabel(QStringLiteral("Detalle :"), page);
    g->addWidget(detailCaption, 7, 0, Qt::AlignTop);
    g->addWidget(m_detail, 7, 1, 1, 4);
    g->setColumnStretch(4, 1);
    v->addLayout(g);

    auto *previous = new QGroupBox(QStringLiteral("Citas anteriores"), page);
    auto *pv = new QVBoxLayout(previous);
    m_previousList = headedList(QStringLiteral("ListaCitasAnteriores"),
                                {QStringLiteral("Fecha"), QStringLiteral("Estatus"), QStringLiteral("Producto"),
                                 QStringLiteral("Serial"), QStringLiteral("Descripción"), QStringLiteral("Razón")},
                                {80, 80, 160, 110, 200, 90}, &m_previousHeader, previous);
    m_previousList->setFocusPolicy(Qt::ClickFocus);
    pv->addWidget(m_previousHeader);
    pv->addWidget(m_previousList, 1);
    m_previousCount = label(QStringLiteral("LNroRegistros"), scheduling::previousCountText(0), previous);
    pv->addWidget(m_previousCount);
    v->addWidget(previous, 1);

    // Leaving the client field runs tag 5, which checks the typed code. Leaving the serial field
    // runs tag 7, which matches no case and only refreshes the previous appointments.
    m_clientWatcher = new LeaveWatcher(m_client, true, [this] { itemCommand(5); });
    new LeaveWatcher(m_serial, true, [this] { itemCommand(7); });
    // Emptying the RMA drops the reception key and re-enables the product and serial lookups that
    // loadRmaItem disabled.
    connect(m_rma, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            return;
        m_receptionKey = -1;
        for (QPushButton *b : {m_productButton1, m_productButton2, m_serialButton})
            b->setEnabled(true);
    });
    // Once the product is gone, the previous appointments no longer apply, so the list and its
    // count are emptied.
    connect(m_product, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (!text.isEmpty())
            return;
        m_productLabel->setText(scheduling::kNotChosen);
        m_previous.clear();
        m_previousList->resetRows();
        m_previousCount->setText(scheduling::previousCountText(0));
    });
    connect(m_client, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            m_clientLabel->setText(scheduling::kNotChosen);
    });
    return page;
}

// One handler for the lookups of the page, by the control's tag.
void Tk9TareasRMAForm::itemCommand(int tag)
{
    switch (tag) {
    case 0:
    case 1: {
        // The item table is opened on each use. If it cannot be opened, the command ends without a
        // refresh.
        Table items;
        if (!openTable(items, QStringLiteral("k9DetalleRecepcion")))
            return;
        const bool host = tag == 0;
        LookupOptions options;
        // The filter keeps items from the chosen inventory whose RMA code differs from
        // kPendingDocumentCode. That code is passed as the bound parameter.
        options.filter = {host ? QStringLiteral(" (RMD_FROMK9) AND (RMD_CODIGORMA <> ?) ")
                               : QStringLiteral(" NOT(RMD_FROMK9) AND (RMD_CODIGORMA <> ?) "),
                          {QString(kPendingDocumentCode)}};
        QString code;
        const LookupResult chosen =
            BuscarItemRMA(*m_runner, items, QStringLiteral("Documentos RMA"), code,
                          host ? listkind::ItemsRecibidos : listkind::ItemsRecibidosGS, options);
        // A cancelled browser returns before refreshPrevious, so the page stays as it was.
        if (!chosen.chosen)
            return;
        m_fromHost = host;
        m_product->setText(code);
        m_rma->setText(chosen.extras.rmaCode);
        m_serial->setText(chosen.extras.serial);
        // An item without an RMA code fills product and serial but loads nothing and shows no
        // previous appointments.
        if (m_rma->text().isEmpty())
            return;
        loadRmaItem(false);
        break;
    }
    case 2:
    case 3: {
        const bool host = tag == 2;
        // No watcher is passed, because the product field is read-only and has none. From the
        // button, a cancelled browser reports no change.
        const bool changed =
            host ? codeLookup(m_product, m_productLabel, QStringLiteral("SInventario"), listkind::InventarioK9,
                              QStringLiteral("Listado de Inventario k9"), QStringLiteral("FI_DESCRIPCION"), true, nullptr)
                 : codeLookup(m_product, m_productLabel, QStringLiteral("k9RMAInventario"), listkind::InventarioGS,
                              QStringLiteral("Listado de Inventario G&S"), QStringLiteral("FIR_DESCRIPCION"), true,
                              nullptr);
        // m_fromHost follows the inventory only when the field took a code. refreshPrevious uses
        // it to pick the inventory.
        if (changed)
            m_fromHost = host;
        break;
    }
    case 4:
    case 5:
        // Tag 4 comes from the button and opens the browser. Tag 5 comes from leaving the field
        // and checks the typed code.
        codeLookup(m_client, m_clientLabel, QStringLiteral("SClientes"), listkind::Clientes,
                   QStringLiteral("Listado de Clientes"), QStringLiteral("FC_DESCRIPCION"), tag == 4, m_clientWatcher);
        return; // the client alone: the previous appointments stay
    case 6: {
        if (!m_serialSearch)
            return;
        // An unset callback or a cancelled search changes nothing. A cancel still reaches
        // refreshPrevious through the break.
        const SerialSearchChoice choice = m_serialSearch(this, m_serial->text());
        if (choice.cancelled)
            break;
        m_product->setText(choice.productCode);
        m_productLabel->setText(choice.description.isEmpty() ? scheduling::kNotChosen : choice.description);
        m_serial->setText(choice.serial);
        m_client->setText(choice.customerCode);
        m_fromHost = choice.fromHost;
        // The client code from the serial search is checked as if typed (fromButton false), so its
        // label gets the name or the not-chosen text.
        codeLookup(m_client, m_clientLabel, QStringLiteral("SClientes"), listkind::Clientes,
                   QStringLiteral("Listado de Clientes"), QStringLiteral("FC_DESCRIPCION"), false, m_clientWatcher);
        break;
    }
    default:
        break;
    }
    refreshPrevious();
}

// The RMA item chosen (or preset by a saved order): its product, document and client.
void Tk9TareasRMAForm::loadRmaItem(bool productAsGiven)
{
    // productAsGiven is passed through to the book. The book reports through messages() and
    // answers whether the item loaded.
    const scheduling::RmaItemLoad load =
        m_appointmentBook->loadRmaItem(m_rma->text(), m_product->text(), m_fromHost, productAsGiven, messages());
    if (!load.loaded) {
        // On failure all four fields are emptied. Clearing the RMA also fires its textChanged
        // handler, which re-enables the lookups.
        for (QLineEdit *e : {static_cast<QLineEdit *>(m_rma), static_cast<QLineEdit *>(m_product),
                             static_cast<QLineEdit *>(m_client), static_cast<QLineEdit *>(m_serial)})
            e->clear();
        m_productLabel->setText(scheduling::kNotChosen);
        m_clientLabel->setText(scheduling::kNotChosen);
        m_receptionKey = -1;
        return;
    }
    m_productLabel->setText(load.productDescription);
    // The item fixes product and serial.
    for (QPushButton *b : {m_productButton1, m_productButton2, m_serialButton})
        b->setEnabled(false);
    m_receptionKey = load.receptionKey;
    m_client->setText(load.clientCode);
    m_clientLabel->setText(load.clientCode.isEmpty() ? scheduling::kNotChosen : load.clientName);
    // Marking the client as not edited keeps its leave watcher from checking the code that was
    // just set.
    m_clientWatcher->clearEdited();
    refreshPrevious();
}

// A code field's lookup: from its button the browser, from the field being left the typed
// code checked. Answers whether the field took a code (or was emptied).
bool Tk9TareasRMAForm::codeLookup(QLineEdit *field, QLabel *label, const QString &table, int kind,
                                  const QString &caption, const QString &descField, bool fromButton,
                                  LeaveWatcher *watcher)
{
    // Leaving an empty field counts as a change: the label returns to the not-chosen text and the
    // answer is true.
    if (!fromButton && field->text().isEmpty()) {
        label->setText(scheduling::kNotChosen);
        return true;
    }
    Table t;
    if (!openTable(t, table))
        return false;
    // The description starts as the label text, and BuscarCodigo may replace it through its
    // reference parameter.
    QString description = label->text();
    QString chosen;
    BuscarCodigo(*m_runner, description, fromButton ? CodeSender::SearchButton : CodeSender::CodeField, field->text(),
                 chosen, kind, caption, descField, QString(), t);
    // A browser closed without a choice leaves field and label untouched. A typed code that
    // matches nothing empties the field and answers true.
    if (fromButton && chosen.isEmpty())
        return false;
    field->setText(chosen);
    if (watcher)
        watcher->clearEdited();
    label->setText(chosen.isEmpty() ? scheduling::kNotChosen : description);
    return true;
}

// The RMA filters of both lists: documents neither closed (1) nor void (10), found by code.
bool Tk9TareasRMAForm::receptionLookup(QLineEdit *field, bool fromButton, LeaveWatcher *watcher)
{
    // Leaving an empty RMA filter is accepted as it is.
    if (!fromButton && field->text().isEmpty())
        return true;
    Table receptions;
    if (!openTable(receptions, QStringLiteral("k9Recepcion")))
        return false;
    // Documents whose status is 1 or 10 are hidden during the lookup. The filter is cleared
    // afterwards so the shared table opens unfiltered next time.
    receptions.setFilter(QStringLiteral(" NOT(RMA_STATUSDOC IN (?, ?)) "), {1, 10});
    QString description;
    QString chosen;
    BuscarCodigo(*m_runner, description, fromButton ? CodeSender::SearchButton : CodeSender::CodeField, field->text(),
                 chosen, listkind::DocumentosRMA, QStringLiteral("Documentos RMA"), QStringLiteral("RMA_CONTACTO"),
                 QStringLiteral("RMA_KEYSTATUS"), receptions);
    receptions.clearFilter();
    if (fromButton && chosen.isEmpty())
        return false;
    field->setText(chosen);
    if (watcher)
        watcher->clearEdited();
    return true;
}

// "Citas anteriores" of the product and serial, when both are given.
void Tk9TareasRMAForm::refreshPrevious()
{
    // With either product or serial missing, the list is left as it is. The product handler is
    // what empties it.
    if (m_product->text().isEmpty() || m_serial->text().isEmpty())
        return;
    // A lookup that yields no value gives an empty list and a count of 0.
    m_previous = m_appointmentBook->previous(m_product->text(), m_serial->text(), m_fromHost)
                     .value_or(QList<TRegCitas>());
    m_previousList->resetRows();
    for (const TRegCitas &c : m_previous)
        m_previousList->appendRow(QStringList{formatDate(c.scheduledDate.date()), appointmentStatusText(c.status),
                                              c.productDescription, c.serial, c.description, reasonText(c.reason)}
                                      .join(u'\t'));
    m_previousCount->setText(scheduling::previousCountText(m_previous.size()));
}

void Tk9TareasRMAForm::saveAppointment()
{
    scheduling::NewAppointment a;
    a.rma = m_rma->text();
    // The reception key is kept only while an RMA is shown. A product chosen without an RMA saves
    // -1.
    a.receptionKey = a.rma.isEmpty() ? -1 : m_receptionKey;
    a.productCode = m_product->text();
    a.productDescription = m_productLabel->text();
    a.fromHost = m_fromHost;
    a.serial = m_serial->text();
    a.clientCode = m_client->text();
    a.clientName = m_clientLabel->text();
    a.date = m_date->date();
    // currentIndex is -1 when no reason was picked, and newAppointmentProblem decides whether that
    // is allowed.
    a.reason = m_reason->currentIndex();
    a.description = m_description->text();
    a.detail = m_detail->toPlainText();
    // A failed check leaves the page for the user to complete.
    if (const QString problem = scheduling::newAppointmentProblem(a); !problem.isEmpty()) {
        messages().inform(problem);
        return;
    }
    // create reports through messages(). The page is then cleared for the next appointment.
    m_appointmentBook->create(a, QDate::currentDate(), messages());
    clearNewAppointment();
}

void Tk9TareasRMAForm::clearNewAppointment()
{
    // Clearing the RMA and the product fires their textChanged handlers. The explicit resets below
    // repeat some of that work so the page ends clean either way.
    for (QLineEdit *e : {static_cast<QLineEdit *>(m_rma), static_cast<QLineEdit *>(m_product),
                         static_cast<QLineEdit *>(m_serial), static_cast<QLineEdit *>(m_date),
                         static_cast<QLineEdit *>(m_description), static_cast<QLineEdit *>(m_client)})
        e->clear();
    m_reason->setCurrentIndex(-1);
    m_detail->clear();
    m_productLabel->setText(scheduling::kNotChosen);
    m_clientLabel->setText(scheduling::kNotChosen);
    for (QPushButton *b : {m_productButton1, m_productButton2, m_serialButton})
        b->setEnabled(true);
    m_previous.clear();
    m_previousList->resetRows();
    m_previousCount->setText(scheduling::previousCountText(0));
    m_receptionKey = -1;
    // The focus moves to the first RMA lookup only while this page is shown, so a clear on a
    // hidden page does not steal the focus.
    if (isVisible() && currentPage() == Page::NewAppointment)
        m_rmaButton1->setFocus();
}

} // namespace k9
