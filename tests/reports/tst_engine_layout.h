#pragma once

// A layout scripted by the tests of the engine and the heading: the common heading over a
// list of bands given in advance, with a band that fails where a test says.
#include "reports/ReportHeading.h"
#include "reports/ReportProgress.h"
#include "reports/ReportRun.h"
#include "reports/TextEstimate.h"

#include <QtTest>

namespace k9::reports::test {

class ScriptedLayout : public ReportLayout
{
public:
    ReportHeading heading;
    QList<ReportBand> bands;
    qsizetype failAt = -1; // the band that cannot be filled
    QString failure = kBandError;
    int headersAsked = 0;
    qsizetype bandsAsked = 0;

    QString caption() const override { return QStringLiteral("Reporte de prueba"); }
    ReportPaper paper() const override { return heading.paper; }
    qsizetype progressMaximum() const override
    {
        return std::count_if(bands.cbegin(), bands.cend(), [](const ReportBand &b) { return b.stepsProgress; });
    }
    ReportBand titleBand() override { return k9::reports::titleBand(heading); }
    ReportBand pageHeaderBand() override
    {
        ++headersAsked;
        return k9::reports::pageHeaderBand(heading);
    }
    bool nextBand(ReportBand &band, QString &error) override
    {
        ++bandsAsked;
        if (m_at == failAt) {
            error = failure;
            return false;
        }
        if (m_at >= bands.size())
            return false;
        band = bands[m_at++];
        return true;
    }

private:
    qsizetype m_at = 0;
};

// Records what the engine does with the progress; answers "stop" at the step `stopAt`.
class RecordingProgress : public ReportProgress
{
public:
    struct Setup
    {
        int minimum = -1;
        int maximum = -1;
        bool percentMode = true;
        QString caption;
        QString question;
        int step = 0;
    };
    QList<Setup> setups;
    int position = 0;
    int stopAt = -1;
    int finished = 0;

    void setup(int minimum, int maximum, bool percentMode, const QString &caption, const QString &question,
               int step) override
    {
        setups.append({minimum, maximum, percentMode, caption, question, step});
    }
    bool step(int n) override
    {
        position += n;
        return position != stopAt;
    }
    void finish() override { ++finished; }
};

inline ReportHeading demoHeading(bool landscape = false)
{
    ReportHeading h;
    h.company = {QStringLiteral("Servicios Técnicos Ñandú, C.A."), QStringLiteral("Av. Principal, Local 4"),
                 QStringLiteral("0212-555.12.34"), QStringLiteral("J-12345678-9"), QStringLiteral("0098765")};
    h.title = QStringLiteral("CONSULTA DE PRUEBA");
    h.printedAt = QDateTime(QDate(2026, 3, 5), QTime(14, 30));
    h.paper.landscape = landscape;
    h.columns = {{QStringLiteral("QRLabelT1"), QStringLiteral(" Código"), 0, 80, HAlign::Left, true},
                 {QStringLiteral("QRLabelT2"), QStringLiteral(" Descripción"), 84, 300, HAlign::Left, true},
                 {QStringLiteral("QRLabelT3"), QStringLiteral(" Monto"), 600, 100, HAlign::Right, true}};
    return h;
}

// A one-line row band of the given height.
inline ReportBand rowBand(const QString &text, double height = 16, bool steps = true)
{
    ReportBand b;
    b.kind = BandKind::Detail;
    b.name = QStringLiteral("QRDetalle");
    b.height = height;
    b.stepsProgress = steps;
    ReportLabel l;
    l.name = QStringLiteral("QRCodigo");
    l.box = QRectF(0, 1, 200, 14);
    l.text = text;
    l.value = text;
    b.labels << l;
    return b;
}

inline QList<const PageItem *> textItems(const LaidOutPage &page)
{
    QList<const PageItem *> out;
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Text)
            out << &item;
    return out;
}

// The first text item of the page whose first line is `text`; nullptr when none.
inline const PageItem *findText(const LaidOutPage &page, const QString &text)
{
    for (const PageItem &item : page.items)
        if (item.kind == PageItem::Kind::Text && !item.lines.isEmpty() && item.lines.first() == text)
            return &item;
    return nullptr;
}

// Every printed line of the pages, page after page, in the order of the items.
inline QStringList allLines(const QList<LaidOutPage> &pages)
{
    QStringList out;
    for (const LaidOutPage &page : pages)
        for (const PageItem &item : page.items)
            if (item.kind == PageItem::Kind::Text)
                out << item.lines;
    return out;
}

inline QStringList strings(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

inline double mmToUnits(double mm)
{
    return mm / kMmPerUnit;
}

} // namespace k9::reports::test
