#include "reports/ReportRun.h"

#include "reports/BandPlacement.h"

#include <algorithm>
#include <limits>

namespace k9::reports {

namespace {

constexpr double kEps = 1e-6;

// Puts measured bands on pages one below the other, starting a page with the layout's page
// header whenever the next band does not fit in what is left of the body.
class Pager
{
public:
    Pager(ReportLayout &layout, const ReportPaper &paper) : m_layout(layout), m_paper(paper) {}

    QList<LaidOutPage> takePages()
    {
        if (!m_pages.isEmpty())
            m_pages.last().items.squeeze();
        return std::move(m_pages);
    }
    int pageNumber() const { return static_cast<int>(m_pages.size()); }

    // Places the band; returns the page it starts on.
    int put(MeasuredBand band)
    {
        if (m_pages.isEmpty())
            newPage();
        int first = 0;
        while (m_y + band.height > bottom() + kEps) {
            const bool fresh = m_y <= m_bodyTop + kEps;
            // A band that fits on a page of its own goes whole to the next page; a taller one
            // prints what fits here and goes on over the next pages.
            if (!fresh && band.height <= m_paper.bodyHeight() + kEps) {
                newPage();
                continue;
            }
            MeasuredBand head;
            MeasuredBand tail;
            if (splitBand(band, bottom() - m_y, head, tail)) {
                if (!first)
                    first = pageNumber();
                place(head);
                newPage();
                band = std::move(tail);
                continue;
            }
            if (fresh)
                break; // nothing of it fits anywhere: it prints whole where it is
            newPage();
        }
        if (!first)
            first = pageNumber();
        place(band);
        return first;
    }

private:
    double bottom() const { return m_paper.topMargin + m_paper.bodyHeight(); }

    void newPage()
    {
        if (!m_pages.isEmpty())
            m_pages.last().items.squeeze(); // a long report keeps thousands of pages
        LaidOutPage page;
        page.size = QSizeF(unitsToMm(m_paper.width()), unitsToMm(m_paper.height()));
        m_pages.append(page);
        m_y = m_paper.topMargin;
        if (m_pages.size() > 1)
            place(measureBand(m_layout.pageHeaderBand()));
        m_bodyTop = m_y;
    }

    void place(const MeasuredBand &band)
    {
        appendBandItems(band, m_paper, m_y, pageNumber(), m_pages.last().items);
        m_y += band.height;
    }

    ReportLayout &m_layout;
    ReportPaper m_paper;
    QList<LaidOutPage> m_pages;
    double m_y = 0;
    double m_bodyTop = 0;
};

// The band as the files keep it: the labels that printed, page numbers filled in.
ReportBand printedBand(const ReportBand &band, int pageNumber)
{
    ReportBand out = band;
    out.labels.clear();
    for (const ReportLabel &l : band.labels) {
        if (!l.enabled)
            continue;
        ReportLabel copy = l;
        if (copy.fill != LabelFill::None) {
            copy.text = filledText(l, pageNumber);
            if (copy.fill == LabelFill::PageNumber)
                copy.value = pageNumber;
            else
                copy.value = copy.text;
            copy.fill = LabelFill::None;
        }
        out.labels.append(copy);
    }
    return out;
}

} // namespace

ReportResult runReport(ReportLayout &layout, ReportProgress &progress, MessageSink &messages,
                       const QString &progressCaption, const ReportRunOptions &options)
{
    const qsizetype maximum = layout.progressMaximum();
    progress.setup(0, static_cast<int>(std::min<qsizetype>(maximum, std::numeric_limits<int>::max())), false,
                   progressCaption, QString(), 1);
    layout.begin();

    ReportResult result;
    result.outcome = RunOutcome::Done;
    const ReportPaper paper = layout.paper();
    Pager pager(layout, paper);
    QList<ReportBand> bands;
    const auto keep = [&](const ReportBand &band, int pageNumber) {
        if (options.keepBands)
            bands.append(printedBand(band, pageNumber));
    };

    const ReportBand title = layout.titleBand();
    keep(title, pager.put(measureBand(title)));
    for (;;) {
        ReportBand band;
        QString error;
        if (!layout.nextBand(band, error)) {
            if (!error.isEmpty()) {
                messages.error(error);
                result.outcome = RunOutcome::Failed;
            }
            break;
        }
        keep(band, pager.put(measureBand(band)));
        if (band.stepsProgress && !progress.step(1)) {
            result.outcome = RunOutcome::Cancelled;
            break;
        }
    }
    progress.finish();
    if (result.outcome != RunOutcome::Done)
        return result;
    result.output.caption = layout.caption();
    result.output.paper = paper;
    result.output.pages = pager.takePages();
    result.output.bands = std::move(bands);
    return result;
}

} // namespace k9::reports
