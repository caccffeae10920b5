// "Consulta Documentos" on a copy of the demo company, driven where a user's keys and clicks
// go: a document code typed or chosen searches, the filter dialog's "&Cancelar" searches
// nothing, a filter turns the status panel on, header clicks order the rows, a click on a
// document shows its items, amounts and commands, Esc stops a search, "&Cancelar" empties,
// and "CONSULTA RMA" is printed through "DETALLE CONSULTA".
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/Messages.h"
#include "core/Regional.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "printformats/PdfTools.h"
#include "queries/ListKinds.h"
#include "queries/consultation/ui/Tk9ConsultaRMAForm.h"
#include "queries/consultation/ui/Tk9FiltroConsultaForm.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/MoneyLiterals.h"
#include "support/FormChildren.h"
#include "support/ScriptedBrowser.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace k9;

namespace {

// A stored document as the tables hold it.
struct Stored
{
    qint64 key = 0;
    QString code;
    int status = 0;
    int items = 0;
    Money review;
    Money advance;
};

} // namespace

class TestConsultaRMA : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    test::ScriptedRunner m_runner;
    std::unique_ptr<Tk9ConsultaRMAForm> m_form;

    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }
    TVorelList *documents() { return child<TVorelList>("ListaConsultaDoc"); }
    TVorelList *items() { return child<TVorelList>("ListaConsultaProd"); }
    QString text(const char *name) { return child<QLabel>(name)->text(); }
    QAction *action(const char *name) { return child<QAction>(name); }

    void open()
    {
        m_form = std::make_unique<Tk9ConsultaRMAForm>();
        m_form->setBrowserRunner(&m_runner);
        QVERIFY(test::showActive(m_form.get()));
    }
    void press(Qt::Key key) { test::pressMnemonic(m_form.get(), key); }

    // The documents of the stored receptions that have items, by status (0: any).
    QList<Stored> stored(int status = 0)
    {
        auto db = m_scratch->database(paths().DirRMA);
        Query q(*db);
        const Status s = q.run(QStringLiteral("SELECT RMA_AUTOINC, RMA_CODIGO, RMA_STATUSDOC, RMA_MONTOTOTALREV,"
                                              " RMA_ADELANTO, (SELECT COUNT(*) FROM k9DetalleRecepcion"
                                              " WHERE RMD_AUTOINCRMA = RMA_AUTOINC) AS N FROM k9Recepcion"
                                              " WHERE (:status = 0 OR RMA_STATUSDOC = :status) ORDER BY RMA_AUTOINC"),
                               {{QStringLiteral(":status"), status}});
        QList<Stored> rows;
        while (s && q.next()) {
            if (q.integer(QStringLiteral("N")) == 0)
                continue;
            rows << Stored{q.integer(QStringLiteral("RMA_AUTOINC")), q.text(QStringLiteral("RMA_CODIGO")),
                           int(q.integer(QStringLiteral("RMA_STATUSDOC"))), int(q.integer(QStringLiteral("N"))),
                           q.money(QStringLiteral("RMA_MONTOTOTALREV")), q.money(QStringLiteral("RMA_ADELANTO"))};
        }
        return rows;
    }

    // The codes the list shows, in its order.
    QStringList listedCodes()
    {
        QStringList codes;
        if (!documents()->hasRows())
            return codes;
        for (int row = 0; row < documents()->count(); ++row)
            codes << documents()->item(row)->text().section(u'\t', 0, 0);
        return codes;
    }

    void clickRow(TVorelList *list, int row)
    {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void clickHeader(int section)
    {
        QHeaderView *header = child<QHeaderView>("CabeceraListaConsultaDoc");
        const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }

    // "&Filtrar", then `inDialog` on the dialog once it shows as the active window.
    void filterWith(const std::function<void(Tk9FiltroConsultaForm *)> &inDialog)
    {
        Tk9FiltroConsultaForm *dialog = m_form->filterDialog();
        bool ran = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, m_form.get(), [&] {
            if (!dialog->isVisible() || QApplication::activeWindow() != dialog)
                return;
            poll.stop();
            // A step that failed leaves no dialog behind to block the test.
            const auto closeAnyway = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            inDialog(dialog);
            ran = true;
        });
        poll.start();
        press(Qt::Key_F);
        QTRY_VERIFY(ran);
        QTRY_VERIFY(!dialog->isVisible());
    }

private slots:
    void init()
    {
        m_messages.restart();
        m_runner = test::ScriptedRunner();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
        applySeparators(u',', u'.');
    }
    void cleanup()
    {
        m_form.reset();
        m_scratch.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // Most of the screen; both lists empty and waiting, no filter, no amounts, no commands.
    void opensEmpty()
    {
        STEP(open());
        const QRect area = m_form->screen()->availableGeometry();
        QCOMPARE(m_form->width(), area.width() * 98 / 100);
        QCOMPARE(m_form->height(), area.height() * 95 / 100);
        for (TVorelList *list : {documents(), items()}) {
            QVERIFY(!list->hasRows());
            QVERIFY(!list->isEnabled());
        }
        QCOMPARE(text("LNroReg"), QStringLiteral("0"));
        QCOMPARE(text("LFiltro"), QStringLiteral("Filtro no activado"));
        QCOMPARE(text("LMontoRevision"), QStringLiteral("Monto Revisión : ") + formatAmountTrimmed(Money()));
        QVERIFY(!action("AnularRMA")->isEnabled());
        QVERIFY(!child<QWidget>("PanelBuscando")->isVisible());
        QVERIFY(!child<QProgressBar>("Progreso")->isVisible());
        QCOMPARE(m_form->selectedDocument(), nullptr);
    }

    // Enter in ERMA with a code searches that document alone; the lookup button's choice
    // searches too; "&Cancelar" empties the lists again.
    void aDocumentCodeSearches()
    {
        const QList<Stored> all = stored();
        QVERIFY(all.size() >= 2);
        QString code;
        for (const Stored &s : all) {
            if (s.code != u"PENDIENTE" && s.code != u"ANULADO") {
                code = s.code;
                break;
            }
        }
        QVERIFY(!code.isEmpty());
        STEP(open());
        STEP(test::typeAndPress(m_form.get(), child<QWidget>("ERMA"), code, Qt::Key_Return));
        QCOMPARE(listedCodes(), QStringList{code});
        QVERIFY(documents()->isEnabled());
        QCOMPARE(text("LNroReg"), QStringLiteral("1"));
        QVERIFY(!items()->isEnabled()); // until a document is chosen

        // The browser's choice is put in the field and searched.
        const QString other = all.last().code;
        m_runner.chooseKey = other;
        QTest::mouseClick(child<QPushButton>("AtachBRMA"), Qt::LeftButton);
        QCOMPARE(m_runner.kinds, QList<int>{listkind::DocumentosRMA});
        QCOMPARE(child<TVorelEdit>("ERMA")->text(), other);
        const QStringList listed = listedCodes();
        QVERIFY(!listed.isEmpty());
        QCOMPARE(listed.count(other), listed.size());

        clickRow(documents(), 0);
        QVERIFY(items()->hasRows());
        press(Qt::Key_C);
        QVERIFY(!documents()->hasRows());
        QVERIFY(!items()->hasRows());
        QCOMPARE(text("LNroReg"), QStringLiteral("0"));
        QCOMPARE(text("LPagoAdelanto"), QStringLiteral("Pago Adelanto : 0,00"));
        QVERIFY(!action("AnularRMA")->isEnabled());
        QVERIFY(m_form->search().documents().isEmpty());
    }

    void aTypedCodeIsTheStoredOne_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("lower case") << QStringLiteral("pendiente");
        QTest::newRow("an accent") << QStringLiteral("PÉNDIENTE");
        QTest::newRow("as stored") << QStringLiteral("PENDIENTE");
    }

    // A code that differs from a stored one only in case or accents is that one: the field
    // shows it as stored and the search finds its documents.
    void aTypedCodeIsTheStoredOne()
    {
        QFETCH(QString, typed);
        int pending = 0;
        for (const Stored &s : stored())
            pending += s.code == u"PENDIENTE";
        if (pending == 0)
            QSKIP("the demo has no pending document");
        STEP(open());
        STEP(test::typeAndPress(m_form.get(), child<QWidget>("ERMA"), typed, Qt::Key_Return));
        QCOMPARE(child<TVorelEdit>("ERMA")->text(), QStringLiteral("PENDIENTE"));
        const QStringList listed = listedCodes();
        QVERIFY(!listed.isEmpty());
        QCOMPARE(listed.count(QStringLiteral("PENDIENTE")), listed.size());
        QCOMPARE(m_messages.texts(), QStringList());
    }

    // A box ticked in the dialog: the panel on (green) and the search filtered. The window's
    // "&Cancelar" leaves no filter, and the panel says so. The dialog's "&Cancelar": every
    // criterion gone, the panel off, and no search (the rows listed stay as they were).
    void theFilterDialog()
    {
        STEP(open());
        press(Qt::Key_B);
        const QStringList before = listedCodes();
        QVERIFY(!before.isEmpty());
        const auto tickPending = [](Tk9FiltroConsultaForm *dialog) {
            auto *pending = dialog->findChild<QCheckBox *>(QStringLiteral("CB1"));
            QVERIFY(test::focusOn(pending));
            test::pressOnFocus(dialog, Qt::Key_Space);
            test::pressMnemonic(dialog, Qt::Key_A);
        };

        STEP(filterWith(tickPending));
        QCOMPARE(text("LFiltro"), QStringLiteral("Filtro activado"));
        QCOMPARE(child<QLabel>("LFiltro")->palette().color(QPalette::WindowText), QColor(0x00, 0x80, 0x00));
        QVERIFY(m_form->search().criteria().box(ConsultaBox::Pendientes));
        const QList<TDoc> &found = m_form->search().documents();
        QVERIFY(!found.isEmpty());
        QVERIFY(found.size() < before.size());
        for (const TDoc &doc : found)
            QCOMPARE(doc.status, 1);

        press(Qt::Key_C);
        QCOMPARE(text("LFiltro"), QStringLiteral("Filtro no activado"));
        QCOMPARE(m_form->search().criteria(), ConsultaCriteria{});
        QVERIFY(!documents()->hasRows());

        STEP(filterWith(tickPending));
        const QStringList filtered = listedCodes();
        QVERIFY(!filtered.isEmpty());
        QSignalSpy emptied(documents()->model(), &QAbstractItemModel::rowsRemoved);
        // Esc after a change: the box stays as it was searched, nothing runs again.
        const ConsultaCriteria searched = m_form->search().criteria();
        STEP(filterWith([](Tk9FiltroConsultaForm *dialog) {
            auto *received = dialog->findChild<QCheckBox *>(QStringLiteral("CB2"));
            QVERIFY(test::focusOn(received));
            test::pressOnFocus(dialog, Qt::Key_Space);
            test::pressOnFocus(dialog, Qt::Key_Escape);
        }));
        QCOMPARE(m_form->search().criteria(), searched);
        QCOMPARE(text("LFiltro"), QStringLiteral("Filtro activado"));
        QCOMPARE(emptied.size(), 0);
        STEP(filterWith([](Tk9FiltroConsultaForm *dialog) {
            QVERIFY(dialog->findChild<QCheckBox *>(QStringLiteral("CB1"))->isChecked());
            test::pressMnemonic(dialog, Qt::Key_C);
        }));
        QCOMPARE(text("LFiltro"), QStringLiteral("Filtro no activado"));
        QCOMPARE(m_form->search().criteria(), ConsultaCriteria{});
        QCOMPARE(emptied.size(), 0);
        QCOMPARE(listedCodes(), filtered);
    }

    // The first click after a search orders descending, the next the other way; the mark is
    // on the ordered column only. Before a search a click orders nothing.
    void headerClicksOrderTheRows()
    {
        STEP(open());
        QHeaderView *header = child<QHeaderView>("CabeceraListaConsultaDoc");
        clickHeader(0);
        QVERIFY(!header->isSortIndicatorShown());

        press(Qt::Key_B);
        QStringList codes = listedCodes();
        QVERIFY(codes.size() >= 3);
        std::sort(codes.begin(), codes.end());
        clickHeader(0);
        QCOMPARE(listedCodes(), QStringList(codes.rbegin(), codes.rend()));
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        clickHeader(0);
        QCOMPARE(listedCodes(), codes);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);

        // Another column: its number of items, in the order the mark shows.
        clickHeader(4);
        QCOMPARE(header->sortIndicatorSection(), 4);
        QList<int> counts;
        for (const TDoc &doc : m_form->search().documents())
            counts << doc.itemCount;
        QVERIFY(std::is_sorted(counts.begin(), counts.end(), [&](int a, int b) {
            return header->sortIndicatorOrder() == Qt::AscendingOrder ? a < b : a > b;
        }));
        QCOMPARE(listedCodes().size(), codes.size());

        // A new search forgets the order and the mark.
        press(Qt::Key_B);
        QVERIFY(!header->isSortIndicatorShown());
    }

    void aClickedDocumentShowsItsItems_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("service");
        QTest::addColumn<bool>("voidable");
        QTest::newRow("pending") << 1 << false << true;
        QTest::newRow("budgeted") << 3 << false << true;
        QTest::newRow("in service") << 4 << true << false;
        QTest::newRow("delivered") << 8 << true << false;
    }

    // A document clicked: its own items (and only they), its amounts, and the commands its
    // status allows.
    void aClickedDocumentShowsItsItems()
    {
        QFETCH(int, status);
        QFETCH(bool, service);
        QFETCH(bool, voidable);
        const QList<Stored> ofStatus = stored(status);
        if (ofStatus.isEmpty())
            QSKIP("the demo has no document in that status");
        const Stored doc = ofStatus.first();
        STEP(open());
        press(Qt::Key_B);
        const QList<TDoc> &found = m_form->search().documents();
        int row = -1;
        for (int i = 0; i < found.size(); ++i)
            if (found.at(i).key == doc.key)
                row = i;
        QVERIFY2(row >= 0, "the document was not listed");
        clickRow(documents(), row);
        QCOMPARE(m_form->selectedDocumentRow(), row);
        QCOMPARE(m_form->selectedDocument()->key, doc.key);
        QVERIFY(items()->isEnabled());
        QCOMPARE(items()->rowCountOwn(), doc.items);
        QVERIFY(text("LMontoRevision").startsWith(QStringLiteral("Monto Revisión : ")));
        QVERIFY(text("LMontoRevision").endsWith(formatAmountTrimmed(doc.review)));
        QVERIFY(text("LPagoAdelanto").endsWith(formatAmountTrimmed(doc.advance)));
        QVERIFY(action("ContactoPresupuesto")->isEnabled());
        QVERIFY(action("SeguimientoPresupuesto")->isEnabled());
        QCOMPARE(action("ContactoServicio")->isEnabled(), service);
        QCOMPARE(action("SeguimientoServicio")->isEnabled(), service);
        QCOMPARE(action("AnularRMA")->isEnabled(), voidable);

        clickRow(items(), 0);
        QVERIFY(m_form->selectedItem());
        QCOMPARE(m_form->selectedItem()->documentKey, doc.key);

        // A command changed the document: the row, amounts and commands follow it.
        TDoc changed = *m_form->selectedDocument();
        changed.status = 10;
        changed.revisionTotal = test::m("1234.56");
        m_form->documentChanged(changed);
        QCOMPARE(m_form->search().documents().at(row), changed);
        QVERIFY(text("LMontoRevision").endsWith(QStringLiteral("1.234,56")));
        QVERIFY(!action("AnularRMA")->isEnabled());
        QCOMPARE(documents()->item(row)->text(), ConsultaSearch::documentRow(changed).join(u'\t'));
    }

    void escStopsASearch_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Yes keeps what was found") << Answer::Yes;
        QTest::newRow("No goes on") << Answer::No;
    }

    // Esc while the search runs asks; the rows found are what the list shows either way.
    void escStopsASearch()
    {
        QFETCH(Answer, answer);
        STEP(open());
        press(Qt::Key_B);
        const int all = documents()->rowCountOwn();
        QVERIFY(all >= 2);
        press(Qt::Key_C);

        m_messages.queueAnswers({answer});
        QTimer::singleShot(0, m_form.get(), [this] {
            QVERIFY(child<QWidget>("PanelBuscando")->isVisible());
            test::pressOnFocus(m_form.get(), Qt::Key_Escape);
        });
        QTest::mouseClick(child<QPushButton>("BBuscar"), Qt::LeftButton);
        QCOMPARE(m_messages.texts().value(0), QStringLiteral("Desea cancelar la busqueda?"));
        QVERIFY(m_form->isVisible());
        QVERIFY(!child<QWidget>("PanelBuscando")->isVisible());
        QVERIFY(!child<QProgressBar>("Progreso")->isVisible());
        const int kept = int(m_form->search().documents().size());
        QCOMPARE(documents()->rowCountOwn(), kept);
        QCOMPARE(text("LNroReg"), QString::number(kept));
        if (answer == Answer::Yes)
            QVERIFY(kept < all);
        else
            QCOMPARE(kept, all);
    }

    // Nothing listed: "Archivo sin información.". Listed: "DETALLE CONSULTA" holds the window
    // until "&Aceptar" prints "CONSULTA RMA" with the documents and, detailed, their items.
    void printing()
    {
        if (!test::havePdfTools())
            QSKIP("pdftotext is not installed");
        QTemporaryDir printDir;
        qputenv("K9RMA_PRINT_DIR", printDir.path().toUtf8());
        const auto unset = qScopeGuard([] { qunsetenv("K9RMA_PRINT_DIR"); });
        STEP(open());
        QWidget *panel = child<QWidget>("PanelDetalleConsulta");
        press(Qt::Key_I);
        QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Archivo sin información.")});
        QVERIFY(!panel->isVisible());
        m_messages.clear();

        const Stored doc = stored().first();
        STEP(test::typeAndPress(m_form.get(), child<QWidget>("ERMA"), doc.code, Qt::Key_Return));
        QVERIFY(documents()->hasRows());
        const QString serial = m_form->search().items().value(0).serial;
        press(Qt::Key_I);
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(!child<QWidget>("PanelConsulta")->isEnabled());
        QVERIFY(!child<QWidget>("ERMA")->isEnabled());
        auto *detail = child<QCheckBox>("CheckBDetallarProductos");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(detail));
        test::pressOnFocus(m_form.get(), Qt::Key_Space);
        QVERIFY(detail->isChecked());
        test::pressMnemonic(m_form.get(), Qt::Key_A);
        QTRY_VERIFY(!panel->isVisible());
        QVERIFY(!detail->isChecked());
        QVERIFY(child<QWidget>("PanelConsulta")->isEnabled());
        QCOMPARE(m_messages.texts(), QStringList());
        const QStringList pdfs = QDir(printDir.path()).entryList({QStringLiteral("*.pdf")});
        QCOMPARE(pdfs.size(), 1);
        const QString printed = test::pdfText(printDir.filePath(pdfs.first()));
        QVERIFY2(printed.contains(QStringLiteral("CONSULTA RMA")), qPrintable(printed));
        QVERIFY2(printed.contains(doc.code), qPrintable(printed));
        if (!serial.isEmpty())
            QVERIFY2(printed.contains(serial), qPrintable(printed));
    }
};

QTEST_MAIN(TestConsultaRMA)
#include "tst_consultarma.moc"
