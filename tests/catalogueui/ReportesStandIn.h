#pragma once

// A report for the catalogue window's tests that need one whatever the kinds' own queries
// do: "RMA x Fechas" over rows held in memory, and a builder that hands it out (or refuses,
// as a kind with nothing to print does) and remembers the requests it was given.
#include "reports/ReportRun.h"
#include "reports/Tk9RFechas_Rep.h"
#include "reports/catalogue/CatalogueRequest.h"

#include <QList>

#include <functional>
#include <memory>

namespace k9::test {

// The dates report and the rows it reads, owned together.
class DatesStandIn : public reports::ReportLayout
{
public:
    DatesStandIn(const reports::ReportContext &context, int rows)
        : m_rows(rowsOf(rows)), m_layout(context, reports::ReceptionFilters{}, m_rows)
    {
    }

    QString caption() const override { return m_layout.caption(); }
    reports::ReportPaper paper() const override { return m_layout.paper(); }
    qsizetype progressMaximum() const override { return m_layout.progressMaximum(); }
    void begin() override { m_layout.begin(); }
    reports::ReportBand titleBand() override { return m_layout.titleBand(); }
    reports::ReportBand pageHeaderBand() override { return m_layout.pageHeaderBand(); }
    bool nextBand(reports::ReportBand &band, QString &error) override { return m_layout.nextBand(band, error); }

private:
    static QList<reports::RMADateRow> rowsOf(int count)
    {
        QList<reports::RMADateRow> rows;
        for (int i = 1; i <= count; ++i) {
            reports::RMADateRow r;
            r.code = QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
            r.status = 2;
            r.contact = QStringLiteral("Cliente %1").arg(i);
            r.issued = QDateTime(QDate(2026, 3, i), QTime(10, 0));
            rows << r;
        }
        return rows;
    }

    reports::ListCursor<reports::RMADateRow> m_rows;
    reports::Tk9RFechas_Rep m_layout;
};

// A builder for Tk9ReportesForm::setReportBuilder. With `rows` 0 it says "Archivo sin
// información." as the kinds do and gives nothing; `whileBuilding` runs inside it.
struct StandInBuilder
{
    int rows = 3;
    QList<catalogue::CatalogueRequest> requests;
    std::function<void()> whileBuilding;

    auto builder()
    {
        return [this](const catalogue::CatalogueRequest &request, const std::shared_ptr<Database> &,
                      const reports::ReportContext &context,
                      MessageSink &sink) -> std::unique_ptr<reports::ReportLayout> {
            requests << request;
            if (whileBuilding)
                whileBuilding();
            if (rows == 0) {
                sink.warn(reports::kNoRows);
                return nullptr;
            }
            return std::make_unique<DatesStandIn>(context, rows);
        };
    }
};

} // namespace k9::test
