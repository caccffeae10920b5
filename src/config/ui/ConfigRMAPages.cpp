// The three pages of the configuration window, and how its values go in and out of them.
#include "config/ui/Tk9ConfigRMAForm.h"

#include "controls/LookupCombo.h"
#include "data/CatalogFields.h"
#include "reception/ui/ReceptionWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTabWidget>

namespace k9 {

using namespace receptionui;
using catalog::kDirectory;
using catalog::kProductCode;

namespace {

// The decimals argument for counters, so next numbers are whole.
constexpr int kWholeNumber = 0;

QSpinBox *spinner(const QString &name, QWidget *parent)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    // Counts such as periods and days run from 0 to kMaxCount (9999).
    s->setRange(0, int(configrules::kMaxCount));
    return s;
}

TVorelNumberEdit *counterEdit(const QString &name, QWidget *parent)
{
    TVorelNumberEdit *e = number(name, 1, double(configrules::kMaxNextNumber), kWholeNumber, parent);
    // The separator is hidden so that a document number such as 12345678 shows without grouping.
    e->setHideSeparator(true);
    return e;
}

// A row of a form grid: the caption on the left, the control (or a row of controls) on the right.
void addRow(QGridLayout *grid, const QString &caption, QWidget *field)
{
    // rowCount() is the next free row, so each call appends below the rows already added.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, field->parentWidget()), row, 0, Qt::AlignRight);
    grid->addWidget(field, row, 1);
}

QWidget *withButton(QWidget *field, QWidget *button, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    field->setParent(row);
    button->setParent(row);
    // The field takes the spare width (stretch 1) and the button keeps its natural size.
    h->addWidget(field, 1);
    h->addWidget(button);
    return row;
}

// The spinner as stored: a value below the input range (a cleared 0) stays shown until the
// administrator changes it.
void showCount(QSpinBox *spin, qint64 value)
{
    // A stored 0 keeps the minimum at 0 and shows 0. Any value of 1 or more sets the minimum to 1,
    // and a stored 12000 shows as 9999.
    spin->setMinimum(int(qBound<qint64>(qint64(0), value, qint64(1))));
    spin->setValue(int(qBound<qint64>(qint64(0), value, configrules::kMaxCount)));
}

} // namespace

QWidget *Tk9ConfigRMAForm::buildReceptionPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabRecepcion"));
    auto *grid = new QGridLayout(page);
    // The counter edits are spread over two pages, and m_counters is indexed by ConfigCounter so
    // showValues and typedValues can loop over them.
    m_counters[int(ConfigCounter::Reception)] = counterEdit(QStringLiteral("EPRecep"), page);
    addRow(grid, QStringLiteral("Próxima recepción :"), m_counters[int(ConfigCounter::Reception)]);
    m_minimum = number(QStringLiteral("EMontoMin"), 0, configrules::kMaxAmount, 2, page);
    addRow(grid, QStringLiteral("Monto minimo de revisión :"), m_minimum);
    m_skipMinimum = check(QStringLiteral("CBMtoRevision"), QStringLiteral("Poder obviar el monto mínimo de revisión."), page);
    grid->addWidget(m_skipMinimum, grid->rowCount(), 1);
    m_historySearch = check(QStringLiteral("CheckBusqHisto"), QStringLiteral(" Activar búsqueda en historial"), page);
    grid->addWidget(m_historySearch, grid->rowCount(), 0, 1, 2);

    m_historyGroup = group(QStringLiteral("GBusqueda"), QString(), page);
    auto *search = new QGridLayout(m_historyGroup);
    m_confirmSearch = check(QStringLiteral("CheckMsj"), QStringLiteral("Visualizar mensaje de confirmación de busqueda."),
                               m_historyGroup);
    search->addWidget(m_confirmSearch, 0, 0, 1, 2);
    m_periodCount = spinner(QStringLiteral("ENroPeriodos"), m_historyGroup);
    addRow(search, QStringLiteral("Nro. de periodos   :"), m_periodCount);
    m_fromPeriod = choice(QStringLiteral("DBPeriodo"), {}, m_historyGroup);
    addRow(search, QStringLiteral("A partir del periodo :"), m_fromPeriod);
    grid->addWidget(m_historyGroup, grid->rowCount(), 0, 1, 2);
    // toggled only fires on a change, so clearWindow and showValues also set the group's enabled
    // state directly.
    connect(m_historySearch, &QCheckBox::toggled, m_historyGroup, &QWidget::setEnabled);

    auto *mandatory = group(QStringLiteral("GCampos"), QStringLiteral(" Campos obligatorios : "), page);
    auto *fields = new QGridLayout(mandatory);
    // The order matches m_mandatory's indices used in showValues and typedValues: 0 received by, 1
    // reception date, 2 serial, 3 physical condition, 4 faults.
    const std::array<std::pair<const char *, const char *>, 5> boxes{{
        {"CBCampoRecibido", "Campo Recibido por :"},
        {"CBCampoFechaRecep", "Campo Fecha Recepción :"},
        {"CBCampoSerial", "Campo Serial :"},
        {"CBCampoCondiciones", "Campo Condiciones Físicas :"},
        {"CBCampoFallas", "Campo Fallas :"},
    }};
    for (size_t i = 0; i < boxes.size(); ++i) {
        m_mandatory[i] = check(QString::fromLatin1(boxes[i].first), QString(), mandatory);
        const QString caption = QString::fromUtf8(boxes[i].second);
        // Dots pad each caption to 32 characters: "Campo Serial :" has 14, so 18 dots follow it.
        fields->addWidget(new QLabel(caption + QString(32 - caption.size(), u'.'), mandatory), int(i), 0);
        fields->addWidget(m_mandatory[i], int(i), 1);
    }
    grid->addWidget(mandatory, grid->rowCount(), 0, 1, 2);
    grid->setRowStretch(grid->rowCount(), 1);
    watchChoice(m_fromPeriod, ConfigChoice::HistoryPeriod);
    // Leaving the reception counter hands it to counterLeft with the Reception counter.
    new LeaveWatcher(m_counters[int(ConfigCounter::Reception)], true, [this] {
        counterLeft(ConfigCounter::Reception, m_counters[int(ConfigCounter::Reception)]);
    });
    return page;
}

QWidget *Tk9ConfigRMAForm::buildServicePage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabServicios"));
    auto *grid = new QGridLayout(page);
    const std::array<std::tuple<ConfigCounter, const char *, const char *>, 3> counters{{
        {ConfigCounter::Service, "EPServicio", "Próximo servicio :"},
        {ConfigCounter::Budget, "EPPresu", "Próximo presupuesto :"},
        {ConfigCounter::Warranty, "EPGarantia", "Proxima garantia :"},
    }};
    // Warranty comes last, so its row is the last one added by the loop; the hiding below relies
    // on that.
    for (const auto &[counter, name, caption] : counters) {
        TVorelNumberEdit *field = counterEdit(QString::fromLatin1(name), page);
        m_counters[int(counter)] = field;
        addRow(grid, QString::fromUtf8(caption), field);
        // A structured binding cannot be captured directly by a lambda in C++17, so counter is
        // copied with an init-capture.
        new LeaveWatcher(field, true, [this, counter = counter, field] { counterLeft(counter, field); });
    }
    // The warranty counter is kept but not shown.
    TVorelNumberEdit *warranty = m_counters[int(ConfigCounter::Warranty)];
    // Hides the caption in the last row's first column, which is the warranty caption only while
    // Warranty stays last in the array above.
    grid->itemAtPosition(grid->rowCount() - 1, 0)->widget()->hide();
    warranty->hide();

    m_days = spinner(QStringLiteral("EDiasFechaTermino"), page);
    auto *days = new QWidget(page);
    auto *daysRow = new QHBoxLayout(days);
    daysRow->setContentsMargins(0, 0, 0, 0);
    // The spinner is moved into the row widget so that the "Días." label follows it on the same
    // line.
    m_days->setParent(days);
    daysRow->addWidget(m_days);
    daysRow->addWidget(new QLabel(QStringLiteral("Días."), days));
    daysRow->addStretch(1);
    addRow(grid, QStringLiteral("Fecha término :"), days);

    auto *service = group(QStringLiteral("GServicio"), QStringLiteral(" Servicio "), page);
    auto *s = new QGridLayout(service);
    m_warehouse = new LookupCombo(service);
    m_warehouse->setObjectName(QStringLiteral("CBDeposito1"));
    addRow(s, QStringLiteral("Deposito :"), m_warehouse);
    m_price = choice(QStringLiteral("CBPrecio1"), {}, service);
    addRow(s, QStringLiteral("Precio piezas/servicios :"), m_price);
    m_percentage = number(QStringLiteral("EPorcentPre"), 0, configrules::kMaxAmount, 2, service);
    // Shows the amount as a percentage. typedValues reads it back with moneyValue, and save rounds
    // it to a whole number.
    m_percentage->setPorcent(TPorcent::Porcentaje);
    addRow(s, QStringLiteral("% Pago presupuesto :"), m_percentage);
    m_changePrices = check(QStringLiteral("CBPrecioPieza"), QStringLiteral("Poder cambiar el monto de piezas y servicios."),
                              service);
    s->addWidget(m_changePrices, s->rowCount(), 0, 1, 2);
    m_showAppointments = check(QStringLiteral("CheckBVentanasCitas"),
                                  QStringLiteral("Siempre visualizar ventana de citas al finalizar el servicio."), service);
    s->addWidget(m_showAppointments, s->rowCount(), 0, 1, 2);
    grid->addWidget(service, grid->rowCount(), 0, 1, 2);
    grid->setRowStretch(grid->rowCount(), 1);
    // Both service choices are watched, so an emptied or chosen value is written even when the
    // stored one could not be shown.
    watchChoice(m_warehouse, ConfigChoice::Warehouse);
    watchChoice(m_price, ConfigChoice::PriceLevel);
    return page;
}

QWidget *Tk9ConfigRMAForm::buildDirectoriesPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabDirectorios"));
    auto *grid = new QGridLayout(page);
    m_formDir = edit(QStringLiteral("EDirForma"), kDirectory, page);
    m_backupDir = edit(QStringLiteral("EDirFormaBU"), kDirectory, page);
    const std::array<std::tuple<TVorelEdit *, const char *, const char *>, 2> dirs{{
        {m_formDir, "BDirForma", "Directorio forma de configuración:"},
        {m_backupDir, "BDirFormaBU", "Directorio backup forma de configuración:"},
    }};
    for (int tag = 0; tag < int(dirs.size()); ++tag) {
        const auto &[field, name, caption] = dirs[tag];
        QPushButton *b = button(QString::fromLatin1(name), QStringLiteral("..."), page);
        // The tag says which edit the button serves: 0 the form directory, 1 the backup directory.
        // browse receives the same index.
        b->setProperty("tag", tag);
        connect(b, &QPushButton::clicked, this, [this, tag] { browse(tag); });
        grid->addWidget(new QLabel(QString::fromUtf8(caption), page), grid->rowCount(), 0, 1, 2);
        grid->addWidget(withButton(field, b, page), grid->rowCount(), 0, 1, 2);
    }
    // Only the form directory gets a check when it loses focus; the backup directory gets none.
    new LeaveWatcher(m_formDir, false, [this] { formDirectoryLeft(); });

    auto *reminders = group(QStringLiteral("GAvisos"), QStringLiteral(" Avisos "), page);
    auto *r = new QVBoxLayout(reminders);
    m_taskReminder = check(QStringLiteral("CheckTareas"), QStringLiteral("Visualizar tareas programadas al iniciar el programa."),
                              reminders);
    m_appointmentReminder = check(QStringLiteral("CheckBCitas"),
                                     QStringLiteral("Visualizar citas programadas al iniciar el programa."), reminders);
    r->addWidget(m_taskReminder);
    r->addWidget(m_appointmentReminder);
    grid->addWidget(reminders, grid->rowCount(), 0, 1, 2);

    auto *cash = group(QStringLiteral("GCajaChica"), QStringLiteral(" Caja Chica "), page);
    auto *c = new QGridLayout(cash);
    m_pettyCash = new LookupCombo(cash);
    m_pettyCash->setObjectName(QStringLiteral("CBCajaChica"));
    addRow(c, QStringLiteral("Caja chica RMA :"), m_pettyCash);
    grid->addWidget(cash, grid->rowCount(), 0, 1, 2);
    watchChoice(m_pettyCash, ConfigChoice::PettyCashBox);

    auto *revision = group(QStringLiteral("GRevision"), QStringLiteral(" Item de Revisión "), page);
    auto *v = new QGridLayout(revision);
    m_revisionItem = edit(QStringLiteral("ItemRevision"), kProductCode, revision);
    QPushButton *search = lookupButton(QStringLiteral("BRevision"), QStringLiteral("Listado de Inventario k9"), revision);
    // The button runs revisionLookup with true, and leaving the item field runs it with false.
    connect(search, &QPushButton::clicked, this, [this] { revisionLookup(true); });
    addRow(v, QStringLiteral(" Revisión :"), withButton(m_revisionItem, search, revision));
    m_revisionLabel = label(QStringLiteral("LRevision"), QStringLiteral("..."), revision);
    v->addWidget(m_revisionLabel, v->rowCount(), 1);
    new LeaveWatcher(m_revisionItem, true, [this] { revisionLookup(false); });
    grid->addWidget(revision, grid->rowCount(), 0, 1, 2);
    grid->setRowStretch(grid->rowCount(), 1);
    return page;
}

// A choice the administrator makes (or empties with Delete or Backspace) is stored even
// when its control could not show the stored value.
void Tk9ConfigRMAForm::watchChoice(QComboBox *combo, ConfigChoice choice)
{
    // The property marks the combo for eventFilter, which turns it back into a ConfigChoice.
    combo->setProperty("configChoice", int(choice));
    combo->installEventFilter(this);
    // activated is emitted only for a choice made by the user. The setCurrentIndex calls in
    // showValues and clearWindow therefore never mark a choice as touched.
    connect(combo, &QComboBox::activated, this, [this, choice] { m_touched.insert(choice); });
}

bool Tk9ConfigRMAForm::eventFilter(QObject *watched, QEvent *event)
{
    const QVariant choice = watched->property("configChoice");
    // Only combos registered by watchChoice carry the property; every other object and event goes
    // to the base filter.
    if (choice.isValid() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            // Index -1 leaves the combo empty, and returning true keeps the key from reaching the
            // combo.
            static_cast<QComboBox *>(watched)->setCurrentIndex(-1);
            m_touched.insert(ConfigChoice(choice.toInt()));
            return true;
        }
    }
    return TEForm::eventFilter(watched, event);
}

void Tk9ConfigRMAForm::clearWindow()
{
    // Counters go back to 1, the lowest next number their edits accept.
    for (TVorelNumberEdit *counter : m_counters)
        counter->SetInitText(1.0);
    m_minimum->SetInitText(0.0);
    m_percentage->SetInitText(0.0);
    for (QCheckBox *c : {m_skipMinimum, m_historySearch, m_confirmSearch, m_changePrices, m_showAppointments,
                         m_taskReminder, m_appointmentReminder})
        c->setChecked(false);
    for (QCheckBox *c : m_mandatory)
        c->setChecked(false);
    m_historyGroup->setEnabled(false);
    // Passing 0 also lowers each spinner's minimum back to 0.
    showCount(m_periodCount, 0);
    showCount(m_days, 0);
    // The period list is emptied here, and only prepareLookups fills it again.
    m_fromPeriod->clear();
    m_price->setCurrentIndex(-1);
    m_warehouse->clearValue();
    m_pettyCash->clearValue();
    m_formDir->clear();
    m_backupDir->clear();
    m_revisionItem->clear();
    m_revisionLabel->setText(QStringLiteral("..."));
}

void Tk9ConfigRMAForm::prepareLookups()
{
    // A combo is set up only when its table opened and PrepararLookup succeeded. Column 1 then
    // shows the description instead of the code.
    if (m_config.warehouses().isActive()
        && PrepararLookup(m_warehouse, m_config.warehouses(), QStringLiteral("FDP_CODIGO"),
                          QStringLiteral("FDP_CODIGO\t20\tCodigo"), QStringLiteral("FDP_DESCRIPCION\t20\tDescripción"),
                          QStringLiteral("FDP_CODIGO")))
        m_warehouse->setModelColumn(1);
    if (m_config.pettyCashBoxes().isActive()
        && PrepararLookup(m_pettyCash, m_config.pettyCashBoxes(), QStringLiteral("FMC_CODE"),
                          QStringLiteral("FMC_CODE\t20\tCodigo"), QStringLiteral("FMC_DESCRIPCION\t20\tDescripción"),
                          QStringLiteral("FMC_CODE")))
        m_pettyCash->setModelColumn(1);
    // The period directories as they are now (clearing the window empties the list).
    m_fromPeriod->clear();
    m_fromPeriod->addItems(m_config.periods());
    // Nothing is selected until showValues looks up the stored period.
    m_fromPeriod->setCurrentIndex(-1);
}

void Tk9ConfigRMAForm::showValues()
{
    // Runs after prepareLookups: findText needs the period list that prepareLookups fills. The
    // price list is rebuilt here from m_config.prices().
    const ConfigurationValues &v = m_config.values();
    const ModuleOptions &o = v.options;
    for (int c = 0; c < kConfigCounterCount; ++c)
        m_counters[c]->SetInitText(double(v.next[c]));
    m_minimum->SetInitText(o.FC_MTOREVISION);
    m_skipMinimum->setChecked(o.FC_CAMBIARMTOREV);
    m_historySearch->setChecked(o.FC_BUSQHISTORIAL);
    m_historyGroup->setEnabled(o.FC_BUSQHISTORIAL);
    m_confirmSearch->setChecked(o.FC_CONFIRBUSQHIST);
    showCount(m_periodCount, o.FC_NROPERIODOSBUSQ);
    // A period that is not in the list gives -1 and an empty combo. load() has then marked
    // HistoryPeriod unshown, so save keeps the stored period unless the user touches it.
    m_fromPeriod->setCurrentIndex(m_fromPeriod->findText(o.FC_PERIODOHISTO));
    const std::array<bool, 5> mandatory{o.FC_CAMPORECIBIDOX, o.FC_CAMPOFECHARECEP, o.FC_CAMPOSERIAL,
                                        o.FC_CAMPOCONFISICA, o.FC_CAMPOFALLA};
    for (size_t i = 0; i < mandatory.size(); ++i)
        m_mandatory[i]->setChecked(mandatory[i]);

    showCount(m_days, o.FC_FECHATERMINO);
    // -1 means no warehouse and clears the combo; the same applies to the petty-cash box below.
    m_warehouse->setValue(o.FC_DEPOSITOSERV == -1 ? QVariant() : QVariant(o.FC_DEPOSITOSERV));
    m_price->clear();
    for (const PriceEntry &e : m_config.prices())
        m_price->addItem(e.name, e.number);
    // Level 0, or a level whose name was blank and was therefore not listed, finds no item, and
    // the combo stays empty.
    m_price->setCurrentIndex(m_price->findData(int(o.FC_PRECIOPIEZASERV)));
    m_percentage->SetInitText(o.FC_PORCENTPAGO);
    m_changePrices->setChecked(o.FC_CAMBIARMTOPS);
    m_showAppointments->setChecked(o.FC_VISUALIZARCITA);

    m_formDir->setText(o.FC_DIRFORMA);
    m_backupDir->setText(o.FC_DIRBUPFORMA);
    m_taskReminder->setChecked(o.FC_AVISOTAREA);
    m_appointmentReminder->setChecked(o.FC_AVISOCITAS);
    m_pettyCash->setValue(o.FC_CODECAJACHICA == -1 ? QVariant() : QVariant(o.FC_CODECAJACHICA));
    m_revisionItem->setText(o.FC_ITEMREVISION);
    m_revisionLabel->setText(m_config.revisionDescription());
}

ConfigurationValues Tk9ConfigRMAForm::typedValues() const
{
    // Starts from the loaded values, so anything the window does not edit goes back to save
    // unchanged.
    ConfigurationValues v = m_config.values();
    ModuleOptions &o = v.options;
    for (int c = 0; c < kConfigCounterCount; ++c)
        v.next[c] = m_counters[c]->integerValue();
    o.FC_MTOREVISION = m_minimum->moneyValue();
    o.FC_CAMBIARMTOREV = m_skipMinimum->isChecked();
    o.FC_BUSQHISTORIAL = m_historySearch->isChecked();
    o.FC_CONFIRBUSQHIST = m_confirmSearch->isChecked();
    o.FC_NROPERIODOSBUSQ = m_periodCount->value();
    // With nothing selected the text is empty, the same value load() treats as a displayable
    // period.
    o.FC_PERIODOHISTO = m_fromPeriod->currentText();
    o.FC_CAMPORECIBIDOX = m_mandatory[0]->isChecked();
    o.FC_CAMPOFECHARECEP = m_mandatory[1]->isChecked();
    o.FC_CAMPOSERIAL = m_mandatory[2]->isChecked();
    o.FC_CAMPOCONFISICA = m_mandatory[3]->isChecked();
    o.FC_CAMPOFALLA = m_mandatory[4]->isChecked();

    o.FC_FECHATERMINO = m_days->value();
    const QVariant warehouse = m_warehouse->value();
    // An empty warehouse becomes -1, the same value showValues and lookUpChoices treat as no
    // warehouse.
    o.FC_DEPOSITOSERV = warehouse.isValid() ? warehouse.toLongLong() : -1;
    // No selection becomes 0, which lookUpChoices counts as a displayable price level.
    o.FC_PRECIOPIEZASERV = m_price->currentIndex() < 0 ? 0 : m_price->currentData().toLongLong();
    o.FC_PORCENTPAGO = m_percentage->moneyValue();
    o.FC_CAMBIARMTOPS = m_changePrices->isChecked();
    o.FC_VISUALIZARCITA = m_showAppointments->isChecked();

    o.FC_DIRFORMA = m_formDir->text();
    o.FC_DIRBUPFORMA = m_backupDir->text();
    o.FC_AVISOTAREA = m_taskReminder->isChecked();
    o.FC_AVISOCITAS = m_appointmentReminder->isChecked();
    const QVariant box = m_pettyCash->value();
    // An empty box becomes -1, the value lookUpChoices skips when checking the box.
    o.FC_CODECAJACHICA = box.isValid() ? box.toLongLong() : -1;
    o.FC_ITEMREVISION = m_revisionItem->text();
    return v;
}

} // namespace k9
