#pragma once

#include "reports/PreviewRules.h"
#include "reports/ReportRun.h"

#include <QDialog>

class QHeaderView;
class QStandardItemModel;

namespace k9::reports {

class ReportPageView;

// The preview of a laid-out report: a bar of header sections along the top ("Imprimir", the
// zoom, "+ Zoom", "- Zoom", the page, "+Página", "- Página", "Inicio", "Final", "Salir") and
// the page below. It opens on page 1 at the zoom the last preview closed with. One is open
// at a time: opening another closes the one before.
class TPreview_Form : public QDialog
{
    Q_OBJECT
public:
    enum Section { Print, ZoomValue, ZoomIn, ZoomOut, PageIndicator, NextPage, PreviousPage, FirstPage, LastPage, Exit };

    explicit TPreview_Form(ReportOutput output, QWidget *parent = nullptr);
    ~TPreview_Form() override;

    // The preview now open, or null.
    static TPreview_Form *current();

    const PreviewState &state() const { return m_state; }
    const ReportOutput &output() const { return m_output; }
    QHeaderView *header() const { return m_header; }
    ReportPageView *pageView() const { return m_view; }

    // What a click on a section does.
    void clickSection(int section);
    // "Imprimir" and "P": as the user's printing options allow.
    void printShown();

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool handleKey(const QKeyEvent *event);
    void zoomIn();
    void zoomOut();
    void fitSections();
    void showState();

    ReportOutput m_output;
    PreviewState m_state;
    QHeaderView *m_header;
    QStandardItemModel *m_sections;
    ReportPageView *m_view;
    bool m_watchingScreen = false;
};

} // namespace k9::reports
