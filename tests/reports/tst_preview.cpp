// The preview window's rules without the window: page and zoom steps and their limits, the
// zoom remembered between previews, the header fitted to the screen, and who may print.
#include "reports/PreviewRules.h"

#include <QTest>

using namespace k9;
using namespace k9::reports;

namespace {

// Names the four page moves so that a sequence of them can be a data column; pageSteps maps each
// one to its PreviewState call.
enum class Step { Next, Previous, First, Last };

// The design widths, in section order, that fitSections starts from.
QList<int> designWidths()
{
    QList<int> widths;
    for (const PreviewState::Section &s : PreviewState::sections())
        widths << s.width;
    return widths;
}

} // namespace

// Registers Step as a metatype, which QList<Step> needs to serve as a test data column.
Q_DECLARE_METATYPE(Step)

class PreviewStateTest : public QObject
{
    Q_OBJECT

private slots:
    // The remembered zoom is shared by every PreviewState, and a new state opens at it, so each
    // case starts and ends with it cleared.
    void init() { PreviewState::setRememberedZoom(0); }
    void cleanup() { PreviewState::setRememberedZoom(0); }

    void theHeaderSections()
    {
        QStringList captions;
        for (const PreviewState::Section &s : PreviewState::sections())
            captions << s.caption;
        // Ten sections in order, two of them without a caption.
        QCOMPARE(captions, (QStringList{QStringLiteral("Imprimir"), QString(), QStringLiteral("+ Zoom"),
                                        QStringLiteral("- Zoom"), QString(), QStringLiteral("+Página"),
                                        QStringLiteral("- Página"), QStringLiteral("Inicio"), QStringLiteral("Final"),
                                        QStringLiteral("Salir")}));
        // These design widths sum to 740, the screen width at which fitting leaves them unchanged.
        QCOMPARE(designWidths(), (QList<int>{70, 60, 70, 70, 100, 80, 80, 70, 70, 70}));
    }

    void pageSteps_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");

        // The page stays between 1 and the page count: Previous on page 1 and Next on the last
        // page do nothing, and one page stays 1/1.
        QTest::newRow("opens on page 1") << 5 << QList<Step>{} << 1 << QStringLiteral("Pág. 1/5");
        QTest::newRow("previous on page 1 stays") << 5 << QList<Step>{Step::Previous} << 1 << QStringLiteral("Pág. 1/5");
        QTest::newRow("next twice") << 5 << QList<Step>{Step::Next, Step::Next} << 3 << QStringLiteral("Pág. 3/5");
        QTest::newRow("next never past the last")
            << 2 << QList<Step>{Step::Next, Step::Next, Step::Next} << 2 << QStringLiteral("Pág. 2/2");
        QTest::newRow("last then next") << 5 << QList<Step>{Step::Last, Step::Next} << 5 << QStringLiteral("Pág. 5/5");
        QTest::newRow("last then previous")
            << 5 << QList<Step>{Step::Last, Step::Previous} << 4 << QStringLiteral("Pág. 4/5");
        QTest::newRow("first from the middle")
            << 5 << QList<Step>{Step::Next, Step::Next, Step::First} << 1 << QStringLiteral("Pág. 1/5");
        QTest::newRow("one page") << 1 << QList<Step>{Step::Next, Step::Last} << 1 << QStringLiteral("Pág. 1/1");
    }

    void pageSteps()
    {
        QFETCH(int, pages);
        QFETCH(QList<Step>, steps);
        QFETCH(int, page);
        QFETCH(QString, text);

        PreviewState state(pages);
        for (Step s : steps) {
            switch (s) {
            case Step::Next: state.nextPage(); break;
            case Step::Previous: state.previousPage(); break;
            case Step::First: state.firstPage(); break;
            case Step::Last: state.lastPage(); break;
            }
        }
        QCOMPARE(state.page(), page);
        QCOMPARE(state.pageText(), text);
    }

    void zoomSteps_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<bool>("in");
        QTest::addColumn<QList<int>>("zooms");   // after each step
        QTest::addColumn<QList<bool>>("stepped"); // whether each step was taken

        // Zoom moves in steps of 5. Zooming in is taken only from 200 or below, so 196 reaches 201
        // and stops. Zooming out is taken only from 60 or above, so 64 reaches 59 and stops.
        QTest::newRow("in from 200 reaches 205, then refused")
            << 200 << true << QList<int>{205, 205} << QList<bool>{true, false};
        QTest::newRow("in from 196 (fitted)") << 196 << true << QList<int>{201, 201} << QList<bool>{true, false};
        QTest::newRow("out from 60 reaches 55, then refused")
            << 60 << false << QList<int>{55, 55} << QList<bool>{true, false};
        QTest::newRow("out from 64 (fitted)") << 64 << false << QList<int>{59, 59} << QList<bool>{true, false};
        // A zoom set below the range cannot go further out, but it can still step in, as 30 goes
        // to 35 and then 40.
        QTest::newRow("out from 30 (fitted) refused") << 30 << false << QList<int>{30} << QList<bool>{false};
        QTest::newRow("in from 30 (fitted)") << 30 << true << QList<int>{35, 40} << QList<bool>{true, true};
    }

    void zoomSteps()
    {
        QFETCH(int, from);
        QFETCH(bool, in);
        QFETCH(QList<int>, zooms);
        QFETCH(QList<bool>, stepped);

        PreviewState state(3);
        state.setZoom(from);
        for (qsizetype i = 0; i < zooms.size(); ++i) {
            QCOMPARE(in ? state.zoomIn() : state.zoomOut(), stepped[i]);
            QCOMPARE(state.zoom(), zooms[i]);
        }
        // The zoom text is the number, a space, and a percent sign.
        QCOMPARE(state.zoomText(), QString::number(zooms.last()) + QStringLiteral(" %"));
    }

    void theZoomIsRememberedWhenAPreviewCloses()
    {
        PreviewState first(4);
        // With nothing remembered (0), a preview opens at 100.
        QCOMPARE(first.zoom(), 100); // nothing remembered yet
        QCOMPARE(first.zoomText(), QStringLiteral("100 %"));
        first.setZoom(150);
        QCOMPARE(PreviewState::rememberedZoom(), 0); // only closing remembers it
        first.close();
        QCOMPARE(PreviewState::rememberedZoom(), 150);

        PreviewState second(2);
        // A new preview opens at the remembered zoom, but always on page 1.
        QCOMPARE(second.zoom(), 150);
        QCOMPARE(second.page(), 1);
        second.zoomOut();
        second.close();
        // The second preview's zoom-out from 150 is stored when it closes, so the next preview
        // opens at 145.
        QCOMPARE(PreviewState(7).zoom(), 145);
    }

    void sectionsFitTheScreen_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QList<int>>("fitted");

        // Design widths sum to 740.
        QTest::newRow("exact") << 740 << designWidths();
        // The difference from the design width is split evenly, and the remainder goes to the last
        // section. For 1024, 284 extra pixels give 28 per section, plus 4 more on the last (70 +
        // 28 + 4 = 102). For 605, −135 gives −13 each and −5 more on the last (70 − 13 − 5 = 52).
        QTest::newRow("wider, remainder on the last")
            << 1024 << QList<int>{98, 88, 98, 98, 128, 108, 108, 98, 98, 102};
        QTest::newRow("narrower, remainder on the last")
            << 605 << QList<int>{57, 47, 57, 57, 87, 67, 67, 57, 57, 52};
        QTest::newRow("full hd") << 1920 << QList<int>{188, 178, 188, 188, 218, 198, 198, 188, 188, 188};
    }

    void sectionsFitTheScreen()
    {
        QFETCH(int, screen);
        QFETCH(QList<int>, fitted);

        const QList<int> widths = PreviewState::fitSections(designWidths(), screen);
        QCOMPARE(widths, fitted);
        int sum = 0;
        for (int w : widths)
            sum += w;
        // However the split rounds, the fitted widths must add up to exactly the screen width.
        QCOMPARE(sum, screen);
    }

    void printingFromThePreview_data()
    {
        QTest::addColumn<bool>("hidePrinter");
        QTest::addColumn<bool>("printerSetup");
        QTest::addColumn<PreviewPrint>("print");

        // Printing from the preview is refused unless HidePrinter is set. If it is, PrinterSetup
        // decides between printing at once and showing the dialog first.
        QTest::newRow("not allowed") << false << false << PreviewPrint::Refused;
        QTest::newRow("not allowed, even with the dialog") << false << true << PreviewPrint::Refused;
        QTest::newRow("allowed, at once") << true << false << PreviewPrint::Direct;
        QTest::newRow("allowed, dialog first") << true << true << PreviewPrint::WithDialog;
    }

    void printingFromThePreview()
    {
        QFETCH(bool, hidePrinter);
        QFETCH(bool, printerSetup);
        QFETCH(PreviewPrint, print);

        UserSession user;
        user.HidePrinter = hidePrinter;
        user.PrinterSetup = printerSetup;
        QCOMPARE(previewPrint(user), print);
    }
};

QTEST_GUILESS_MAIN(PreviewStateTest)
#include "tst_preview.moc"
