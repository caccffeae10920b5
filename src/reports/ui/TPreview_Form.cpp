/*
 * The preview dialog for a laid-out report: a row of clickable header sections above a
 * ReportPageView. It takes the output by value. The page number and zoom live in PreviewState;
 * each click or key changes that state, and showState then pushes the state's texts to the header
 * and the current page and zoom to the view. A guarded global pointer marks the current preview,
 * and a new one closes the previous one. Printing is allowed, refused or sent without a dialog
 * according to the session, and goes through printOnTarget.
 */
#include "reports/ui/TPreview_Form.h"

#include "controls/PrintTarget.h"
#include "controls/StandardMessages.h"
#include "core/Globals.h"
#include "core/Messages.h"
#include "reports/ui/ReportOutputs.h"
#include "reports/ui/ReportPageView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace k9::reports {

namespace {

// A QPointer clears itself when its form is destroyed, so current() never answers a deleted form.
QPointer<TPreview_Form> g_current;

} // namespace

TPreview_Form::TPreview_Form(ReportOutput output, QWidget *parent)
    : QDialog(parent), m_output(std::move(output)), m_state(static_cast<int>(m_output.pages.size())),
      m_header(new QHeaderView(Qt::Horizontal)), m_sections(new QStandardItemModel(0, 10, this)),
      m_view(new ReportPageView)
{
    // The preview open before closes first, so that this one opens at the zoom it leaves.
    if (g_current)
        g_current->close();
    g_current = this;
    // The member initializer ran before the previous preview was closed above, so the state is
    // built again here, after that close.
    m_state = PreviewState(static_cast<int>(m_output.pages.size()));

    setObjectName(QStringLiteral("Preview_Form"));
    setWindowTitle(m_output.caption);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowState(Qt::WindowMaximized);
    setSizeGripEnabled(false);

    m_header->setObjectName(QStringLiteral("HeaderControl1"));
    m_header->setModel(m_sections);
    m_header->setSectionsClickable(true);
    m_header->setHighlightSections(false);
    m_header->setStretchLastSection(false);
    // Section widths come only from fitSections.
    m_header->setSectionResizeMode(QHeaderView::Fixed);
    m_header->setDefaultAlignment(Qt::AlignCenter);
    m_header->setFocusPolicy(Qt::NoFocus);
    const QList<PreviewState::Section> &sections = PreviewState::sections();
    for (int i = 0; i < sections.size(); ++i)
        m_sections->setHeaderData(i, Qt::Horizontal, sections[i].caption);
    connect(m_header, &QHeaderView::sectionClicked, this, &TPreview_Form::clickSection);
    // Quick clicks on a step ("+ Zoom", "+Página"...) arrive as a click and a double click:
    // the second one steps too.
    connect(m_header, &QHeaderView::sectionDoubleClicked, this, [this](int section) {
        if (section == ZoomIn || section == ZoomOut || section == NextPage || section == PreviousPage)
            clickSection(section);
    });

    connect(m_view, &ReportPageView::pageClicked, this, [this](Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            zoomIn();
        else if (button == Qt::RightButton)
            zoomOut();
    });
    // The view's keys reach handleKey before the scroll area can consume the arrows and Page
    // Up/Down.
    m_view->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(m_view, 1);

    // Page 1 and the remembered zoom are set here, once: coming back from the printer dialog
    // or a message leaves the page where it was.
    fitSections();
    showState();
    m_view->setFocus();
}

TPreview_Form::~TPreview_Form()
{
    if (g_current == this)
        g_current = nullptr;
}

TPreview_Form *TPreview_Form::current()
{
    return g_current;
}

// Print and Exit return without refreshing, because they change neither the page nor the zoom.
// ZoomValue sets the zoom at which the whole page fits.
void TPreview_Form::clickSection(int section)
{
    switch (section) {
    case Print: printShown(); return;
    case ZoomValue: m_state.setZoom(m_view->fittingZoom()); break;
    case ZoomIn: m_state.zoomIn(); break;
    case ZoomOut: m_state.zoomOut(); break;
    case NextPage: m_state.nextPage(); break;
    case PreviousPage: m_state.previousPage(); break;
    case FirstPage: m_state.firstPage(); break;
    case LastPage: m_state.lastPage(); break;
    case Exit: close(); return;
    default: return; // the page indicator is not a button
    }
    showState();
}

void TPreview_Form::printShown()
{
    // The session decides whether printing is refused, goes through the printer dialog, or goes
    // straight to the printer.
    const PreviewPrint how = previewPrint(session());
    if (how == PreviewPrint::Refused) {
        if (const auto message = standardMessage(standardmessages::kNotAllowedByAdministrator))
            messages().show(message->kind, message->text, MessageButtons::Ok);
        return;
    }
    // The dialog stays disabled while printing, so clicks and keys cannot start a second print.
    setEnabled(false);
    const int pageCount = static_cast<int>(m_output.pages.size());
    const PrintTarget target = how == PreviewPrint::WithDialog
                                   ? PrintTarget::choosePages(this, m_output.caption, pageCount)
                                   : PrintTarget::direct(m_output.caption);
    Status printed = Status::ok();
    // A cancelled dialog leaves `printed` OK, so the user gets no error message for it.
    if (target.outcome() != PrintTarget::Outcome::Cancelled)
        printed = printOnTarget(m_output, target);
    setEnabled(true);
    // Focus is taken back from the printer dialog so the keys act on the preview again.
    raise();
    activateWindow();
    m_view->setFocus();
    if (!printed) {
        qWarning("%s: %s", qPrintable(m_output.caption), qPrintable(printed.message()));
        messages().error(kBandError);
    }
}

void TPreview_Form::done(int result)
{
    // Every way of closing passes through done(), so the state is always closed before the dialog
    // ends.
    m_state.close();
    QDialog::done(result);
}

bool TPreview_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TPreview_Form::keyPressEvent(QKeyEvent *event)
{
    if (handleKey(event))
        return;
    QDialog::keyPressEvent(event);
}

bool TPreview_Form::handleKey(const QKeyEvent *event)
{
    // The keypad flag is removed from the modifiers, so keypad keys still match the plain cases;
    // any Ctrl combination is left unhandled.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    const bool alt = mods & Qt::AltModifier;
    if (mods & Qt::ControlModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:
    // Escape or S closes the preview, but not with Alt.
    case Qt::Key_S:
        if (alt)
            return false;
        close();
        return true;
    case Qt::Key_PageUp: m_state.previousPage(); break;
    case Qt::Key_PageDown: m_state.nextPage(); break;
    case Qt::Key_Home: m_state.firstPage(); break;
    case Qt::Key_End: m_state.lastPage(); break;
    case Qt::Key_Left:
    // Scrolling changes neither the page nor the zoom, so this returns without calling showState.
    case Qt::Key_Right: m_view->scrollBy(Qt::Horizontal, event->key() == Qt::Key_Right); return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (alt)
            m_view->scrollToEnd(event->key() == Qt::Key_Down);
        else
            m_view->scrollBy(Qt::Vertical, event->key() == Qt::Key_Down);
        return true;
    case Qt::Key_P:
        if (alt)
            return false;
        printShown();
        return true;
    case Qt::Key_Plus:
        // Only the keypad's + and - zoom the preview.
        if (!keypad)
            return false;
        zoomIn();
        return true;
    case Qt::Key_Minus:
        if (!keypad)
            return false;
        zoomOut();
        return true;
    default: return false;
    }
    // Only the page keys reach this point, and they refresh the header and the view.
    showState();
    return true;
}

void TPreview_Form::zoomIn()
{
    // zoomIn reports whether the zoom changed, and the preview is redrawn only when it did.
    if (m_state.zoomIn())
        showState();
}

void TPreview_Form::zoomOut()
{
    if (m_state.zoomOut())
        showState();
}

void TPreview_Form::showEvent(QShowEvent *event)
{
    // The whole screen also where no window manager maximises windows.
    if (const QScreen *where = screen())
        setGeometry(where->availableGeometry());
    QDialog::showEvent(event);
    // The keys go to the preview, also where no window manager activates a new window.
    activateWindow();
    raise();
    fitSections();
    // showEvent runs on every show, and the flag keeps the screen-change connection from being
    // made more than once.
    if (QWindow *window = windowHandle(); window && !m_watchingScreen) {
        connect(window, &QWindow::screenChanged, this, &TPreview_Form::fitSections);
        m_watchingScreen = true;
    }
}

void TPreview_Form::fitSections()
{
    const QScreen *where = screen();
    if (!where)
        return;
    QList<int> widths;
    for (const PreviewState::Section &s : PreviewState::sections())
        widths << s.width;
    // Section widths are fitted to the screen's width, and any negative width is clamped to zero.
    widths = PreviewState::fitSections(widths, where->geometry().width());
    for (int i = 0; i < widths.size(); ++i)
        m_header->resizeSection(i, std::max(0, widths[i]));
}

void TPreview_Form::showState()
{
    m_sections->setHeaderData(ZoomValue, Qt::Horizontal, m_state.zoomText());
    m_sections->setHeaderData(PageIndicator, Qt::Horizontal, m_state.pageText());
    // The page number is 1-based. An index outside the pages, as in a report with no pages, shows
    // no page at all.
    const qsizetype index = m_state.page() - 1;
    m_view->setPage(index >= 0 && index < m_output.pages.size() ? &std::as_const(m_output.pages)[index] : nullptr);
    m_view->setZoom(m_state.zoom());
}

} // namespace k9::reports
