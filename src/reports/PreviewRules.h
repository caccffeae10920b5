#pragma once

#include "core/Globals.h"

#include <QList>
#include <QString>

namespace k9::reports {

// The preview window's rules, without the window: page and zoom steps and their limits, the
// zoom remembered for the process, the header sections fitted to the screen, and whether
// the user may print from it.
class PreviewState
{
public:
    // The header sections in order with their design widths.
    struct Section
    {
        QString caption; // empty for the zoom value and the page indicator, which show state
        int width = 0;
    };
    static const QList<Section> &sections();
    // Widths fitted to the screen width: the difference divided by the number of sections,
    // added to each, the last one also taking the remainder.
    static QList<int> fitSections(const QList<int> &widths, int screenWidth);

    // The zoom the next preview opens at (0 until a first preview closes).
    static int rememberedZoom();
    static void setRememberedZoom(int zoom);

    // A preview of `pageCount` pages opens: page 1, the remembered zoom or 100.
    explicit PreviewState(int pageCount);

    int page() const { return m_page; }
    int pageCount() const { return m_pageCount; }
    int zoom() const { return m_zoom; }

    // Page steps stay within 1..pageCount.
    void nextPage();
    void previousPage();
    void firstPage();
    void lastPage();
    // +5 while the zoom is at most 200; -5 while it is above 59. False when refused.
    bool zoomIn();
    bool zoomOut();
    // The zoom that fits the whole page (any value).
    void setZoom(int zoom);

    QString zoomText() const;  // "100 %"
    QString pageText() const;  // "Pág. 1/5"

    // The window closes: its zoom is remembered.
    void close();

private:
    int m_pageCount = 0;
    int m_page = 1;
    int m_zoom = 100;
};

// Printing from the preview ("Imprimir", "P"): refused without HIDEPRINTER; with
// PRINTERSETUP the printer dialog comes first.
enum class PreviewPrint { Refused, Direct, WithDialog };
PreviewPrint previewPrint(const UserSession &user);

} // namespace k9::reports
