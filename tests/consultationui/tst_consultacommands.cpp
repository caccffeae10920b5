// The consultation's pop-up commands on a copy of the demo company, from the window: a
// document and an item chosen with clicks, the menus' commands triggered, and the windows they
// open looked at while they are up.
#include "controls/VorelEdit.h"
#include "controls/VorelList.h"
#include "core/CodeLists.h"
#include "core/Messages.h"
#include "data/Query.h"
#include "data/Startup.h"
#include "data/Workspace.h"
#include "queries/consultation/ui/Tk9ConsultaRMAForm.h"
#include "reception/ui/KeptItemDetail.h"
#include "reception/ui/Tk9DetalleRecepcionForm.h"
#include "service/ui/Tk9HitorialProductosForm.h"
#include "service/ui/Tk9SeguimientoForm.h"
#include "support/DemoCopy.h"
#include "support/FocusKeys.h"
#include "support/FormChildren.h"
#include "support/StrictMessages.h"
#include "support/TestWorkspace.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace k9;

class TestConsultaCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<test::ScratchDir> m_scratch;
    test::StrictMessages m_messages;
    MessageSinkGuard m_guard{&m_messages};
    std::unique_ptr<Tk9ConsultaRMAForm> m_form;

    template<typename T>
    T *child(const char *name)
    {
        return test::namedChild<T>(m_form.get(), name);
    }
    TVorelList *documents() { return child<TVorelList>("ListaConsultaDoc"); }
    TVorelList *items() { return child<TVorelList>("ListaConsultaProd"); }

    QVariant scalar(const QString &sql, const QVariantMap &values = {})
    {
        auto db = Database::openModuleAndData(paths().DirRMA, paths().DirDatos);
        Query q(*db);
        if (!q.run(sql, values) || !q.next())
            return QVariant();
        return q.value(0);
    }
    // A stored document by its code: its internal number.
    qint64 keyOf(const QString &code)
    {
        return scalar(QStringLiteral("SELECT RMA_AUTOINC FROM k9Recepcion WHERE RMA_CODIGO = :c ORDER BY RMA_AUTOINC"),
                      {{QStringLiteral(":c"), code}})
            .toLongLong();
    }

    void open()
    {
        m_form = std::make_unique<Tk9ConsultaRMAForm>();
        QVERIFY(test::showActive(m_form.get()));
    }
    void clickRow(TVorelList *list, int row)
    {
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // The document `code` searched by its code and clicked, then its first item.
    void chooseDocument(const QString &code)
    {
        test::typeAndPress(m_form.get(), child<QWidget>("ERMA"), code, Qt::Key_Return);
        const qint64 key = keyOf(code);
        const QList<TDoc> &found = m_form->search().documents();
        int row = -1;
        for (int i = 0; i < found.size(); ++i)
            if (found.at(i).key == key)
                row = i;
        QVERIFY2(row >= 0, qPrintable(code));
        clickRow(documents(), row);
        QVERIFY(m_form->selectedDocument());
        QCOMPARE(m_form->selectedDocument()->key, key);
        clickRow(items(), 0);
        QVERIFY(m_form->selectedItem());
    }
    // Triggers `action` and runs `look` on the modal window of type T it opens, then closes it.
    template<typename T>
    bool lookAtModal(const char *action, const std::function<void(T *)> &look)
    {
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!window)
                return;
            poll.stop();
            seen = true;
            look(window);
            window->close();
        });
        poll.start();
        child<QAction>(action)->trigger();
        return seen;
    }

private slots:
    void init()
    {
        m_messages.restart();
        m_scratch = std::make_unique<test::ScratchDir>();
        QVERIFY(test::copyDemoWorkspace(m_scratch->path()));
        QCOMPARE(loadWorkspace(m_scratch->path()), StartupResult::Ready);
    }
    void cleanup()
    {
        m_form.reset();
        dropKeptItemDetail();
        m_scratch.reset();
        K9_VERIFY_NO_UNEXPECTED_QUESTIONS(m_messages);
    }

    // "Detalle Recepción": the stored item, read-only, in the program's kept window or, when
    // there is none, in one of the consultation's own.
    void theReceivedItemIsShownToRead_data()
    {
        QTest::addColumn<bool>("kept");
        QTest::newRow("kept window") << true;
        QTest::newRow("window of its own") << false;
    }
    void theReceivedItemIsShownToRead()
    {
        QFETCH(bool, kept);
        if (kept)
            QVERIFY(ensureKeptItemDetail(nullptr));
        STEP(open());
        STEP(chooseDocument(QStringLiteral("00000001")));
        const QString serial = scalar(QStringLiteral("SELECT RMD_SERIAL FROM k9DetalleRecepcion WHERE RMD_CODIGO = :k"),
                                      {{QStringLiteral(":k"), m_form->selectedItem()->itemKey}})
                                   .toString();
        QVERIFY(!serial.isEmpty());
        Tk9DetalleRecepcionForm *shown = nullptr;
        QVERIFY(lookAtModal<Tk9DetalleRecepcionForm>("Ver0", [&](Tk9DetalleRecepcionForm *w) {
            shown = w;
            QCOMPARE(test::namedChild<QLabel>(w, "LStatus")->text(), QStringLiteral("Modo Lectura"));
            QVERIFY(!w->isEditable());
            QCOMPARE(test::namedChild<TVorelEdit>(w, "ESerialProducto")->text(), serial);
        }));
        QCOMPARE(shown == keptItemDetail(), kept);
        QVERIFY(m_messages.texts().isEmpty());
    }

    // The pending document annulled from its row becomes "ANULADO" (status 10), and its log,
    // found by its internal number, shows the annulment on the "Log RMA" tab alone.
    void anAnnulledPendingDocumentShowsItsLog()
    {
        STEP(open());
        STEP(chooseDocument(QStringLiteral("PENDIENTE")));
        QVERIFY(child<QAction>("AnularRMA")->isEnabled());
        m_messages.queueAnswers({Answer::Yes});
        child<QAction>("AnularRMA")->trigger();
        QCOMPARE(m_messages.texts(), (QStringList{QStringLiteral("Desea anular el documento RMA?"),
                                                  QStringLiteral("El documento RMA fue anulado.")}));
        const TDoc *doc = m_form->selectedDocument();
        QVERIFY(doc);
        QCOMPARE(doc->receptionNumber, QStringLiteral("ANULADO"));
        QCOMPARE(doc->status, int(DocStatus::Anulado));
        QVERIFY(!child<QAction>("AnularRMA")->isEnabled());

        m_messages.clear();
        QVERIFY(lookAtModal<Tk9SeguimientoForm>("LogRMA", [&](Tk9SeguimientoForm *w) {
            auto *tabs = test::namedChild<QTabWidget>(w, "PageControl");
            QVERIFY(tabs->isTabVisible(Tk9SeguimientoForm::LogTab));
            QVERIFY(!tabs->isTabVisible(Tk9SeguimientoForm::TrackingTab));
            QVERIFY(!tabs->isTabVisible(Tk9SeguimientoForm::TaskTab));
            QVERIFY(test::namedChild<QPlainTextEdit>(w, "MLog")->toPlainText().contains(QStringLiteral("- RMA ANULADO :")));
            QCOMPARE(w->title(), QStringLiteral(" Doc. RMA \"ANULADO\""));
        }));
        QVERIFY(m_messages.texts().isEmpty());
    }

    // "Presupuesto" of a budget not paid: the history window with the document's heading and
    // party and the approval pop-up; approving every line there writes the budget approved and
    // contacted, and the document's row follows.
    void approvingTheBudgetFromItsView()
    {
        STEP(open());
        STEP(chooseDocument(QStringLiteral("00000002")));
        QVERIFY(!m_form->selectedDocument()->approved);
        QVERIFY(lookAtModal<Tk9HitorialProductosForm>("Ver1", [&](Tk9HitorialProductosForm *w) {
            QCOMPARE(test::namedChild<QLabel>(w, "LTitulo")->text(), QStringLiteral(" Detalle Presupuesto - Doc. 00000002"));
            QVERIFY(test::namedChild<QLabel>(w, "LDocumento")->isVisible());
            QVERIFY(w->history().statusCommandsAvailable());
            w->statusCommand(HistoryStatusCommand::AllApproved);
        }));
        QVERIFY(m_messages.texts().isEmpty());
        const QVariantMap budget{{QStringLiteral(":rma"), QStringLiteral("00000002")}};
        QCOMPARE(scalar(QStringLiteral("SELECT FRI_APROBADO FROM k9RMAOperaciones WHERE FRI_DOCRMA = :rma AND FRI_TIPO = 3"), budget)
                     .toInt(),
                 1);
        QVERIFY(scalar(QStringLiteral("SELECT RMA_LOG FROM k9Recepcion WHERE RMA_CODIGO = :rma"), budget)
                    .toString()
                    .contains(QStringLiteral("- RMA PRESUPUESTO APROBADO : Doc.00000001 / Fecha ")));
        QVERIFY(m_form->selectedDocument()->approved);
        QVERIFY(m_form->selectedDocument()->contacted);
    }
};

QTEST_MAIN(TestConsultaCommands)
#include "tst_consultacommands.moc"
