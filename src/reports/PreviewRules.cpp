/*
 * Holds the preview window's page and zoom state without any window: page steps clamp to
 * 1..pageCount, zoom moves in steps of 5 inside fixed limits, and the header sections are
 * stretched to the screen width. The zoom outlives each window in a file-level variable that the
 * constructor reads and close() writes, so close() must be called for the next preview to open at
 * this zoom.
 */
#include "reports/PreviewRules.h"

#include <algorithm>

namespace k9::reports {

namespace {

// 0 means no preview has closed yet, and the constructor then opens at 100.
int g_rememberedZoom = 0;

constexpr int kZoomStep = 5;
constexpr int kZoomInLimit = 200; // the last zoom from which "+ Zoom" still steps
constexpr int kZoomOutLimit = 59; // the zoom "- Zoom" must be above

} // namespace

const QList<PreviewState::Section> &PreviewState::sections()
{
    static const QList<Section> list{
        {QStringLiteral("Imprimir"), 70}, {QString(), 60},                   {QStringLiteral("+ Zoom"), 70},
        {QStringLiteral("- Zoom"), 70},   {QString(), 100},                  {QStringLiteral("+Página"), 80},
        {QStringLiteral("- Página"), 80}, {QStringLiteral("Inicio"), 70},   {QStringLiteral("Final"), 70},
        {QStringLiteral("Salir"), 70},
    };
    return list;
}

QList<int> PreviewState::fitSections(const QList<int> &widths, int screenWidth)
{
    QList<int> fitted = widths;
    if (fitted.isEmpty())
        return fitted;
    int sum = 0;
    for (int w : widths)
        sum += w;
    const int difference = screenWidth - sum;
    if (difference == 0)
        return fitted;
    const int count = static_cast<int>(fitted.size());
    // Integer division truncates: the ten design widths sum to 740, so an 803-wide screen adds 6
    // to each and 9 to the last, and a 733-wide one adds 0 to each and -7 to the last.
    const int share = difference / count;
    for (int &w : fitted)
        w += share;
    fitted.last() += difference % count;
    return fitted;
}

int PreviewState::rememberedZoom()
{
    return g_rememberedZoom;
}

void PreviewState::setRememberedZoom(int zoom)
{
    g_rememberedZoom = zoom;
}

PreviewState::PreviewState(int pageCount)
    : m_pageCount(std::max(0, pageCount)), m_zoom(g_rememberedZoom != 0 ? g_rememberedZoom : 100)
{
}

void PreviewState::nextPage()
{
    if (m_page < m_pageCount)
        ++m_page;
}

void PreviewState::previousPage()
{
    if (m_page > 1)
        --m_page;
}

void PreviewState::firstPage()
{
    m_page = 1;
}

void PreviewState::lastPage()
{
    m_page = std::max(1, m_pageCount);
}

bool PreviewState::zoomIn()
{
    // Refused only above 200, so the largest zoom reached by steps is 205; zoomOut likewise stops
    // at 55.
    if (m_zoom > kZoomInLimit)
        return false;
    m_zoom += kZoomStep;
    return true;
}

bool PreviewState::zoomOut()
{
    if (m_zoom <= kZoomOutLimit)
        return false;
    m_zoom -= kZoomStep;
    return true;
}

void PreviewState::setZoom(int zoom)
{
    m_zoom = std::max(1, zoom);
}

QString PreviewState::zoomText() const
{
    return QString::number(m_zoom) + QStringLiteral(" %");
}

QString PreviewState::pageText() const
{
    return QStringLiteral("Pág. ") + QString::number(m_page) + u'/' + QString::number(m_pageCount);
}

void PreviewState::close()
{
    g_rememberedZoom = m_zoom;
}

PreviewPrint previewPrint(const UserSession &user)
{
    if (!user.HidePrinter)
        return PreviewPrint::Refused;
    return user.PrinterSetup ? PreviewPrint::WithDialog : PreviewPrint::Direct;
}

} // namespace k9::reports
