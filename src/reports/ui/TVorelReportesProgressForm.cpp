/*
 * Builds and drives the frameless, application-modal progress window: two caption-and-bar pairs
 * stacked in a boxed frame, the second pair hidden in single mode. setup and step keep a
 * ProgressState and mirror it into the first caption and bar through showState. Before advancing,
 * each step runs the pending events under a short-lived StopWatch filter; an Escape or left click
 * on the window hides it and asks the question given to setup, and a yes cancels. A file-wide
 * guarded pointer tracks the current window, and close requests and plain key presses are
 * swallowed.
 */
#include "reports/ui/TVorelReportesProgressForm.h"

#include "core/Messages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>

#include <algorithm>

namespace k9::reports {

namespace {

// A QPointer turns null when its form is destroyed by any path, so current() cannot hand out a
// dangling pointer.
QPointer<TVorelReportesProgressForm> g_current;

constexpr int kMargin = 6;
constexpr int kLabelHeight = 14;
constexpr int kBarHeight = 18;

} // namespace

// Watches the events run by one step for the user's request to stop.
class TVorelReportesProgressForm::StopWatch : public QObject
{
public:
    // Filters the whole application because a click on a label or bar goes to that child, not to
    // the form; the destructor removes the filter, so it is active only while stopRequested runs.
    explicit StopWatch(TVorelReportesProgressForm *form) : m_form(form) { qApp->installEventFilter(this); }
    ~StopWatch() override { qApp->removeEventFilter(this); }

    bool seen = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only events for widgets whose top-level window is this form count; input anywhere else
        // passes through untouched.
        if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_form)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                seen = true;
                // Returning true consumes the key, so the Escape is only recorded and goes no
                // further.
                return true;
            }
            return false;
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                seen = true;
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    TVorelReportesProgressForm *m_form;
};

TVorelReportesProgressForm::TVorelReportesProgressForm(QWidget *parent)
    : TEForm(parent), m_caption1(new QLabel), m_bar1(new QProgressBar), m_caption2(new QLabel),
      m_bar2(new QProgressBar)
{
    setObjectName(QStringLiteral("VorelReportesProgressForm"));
    setWindowTitle(QStringLiteral("Espere procesando ...."));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Nothing else takes input while a report runs: the steps run the event loop.
    setWindowModality(Qt::ApplicationModal);
    setRefusesEscape(true);
    // The window itself takes the keys, so that Esc reaches it.
    setFocusPolicy(Qt::StrongFocus);

    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(0, 0, kWidth, kDoubleHeight);
    // 457 - 2 * 6 = 445 pixels for each label and bar.
    const int inner = kWidth - 2 * kMargin;
    const QList<std::pair<QLabel *, QString>> labels{{m_caption1, QStringLiteral("LabelCaption")},
                                                      {m_caption2, QStringLiteral("LabelCaption2")}};
    const QList<std::pair<QProgressBar *, QString>> bars{{m_bar1, QStringLiteral("ProgressBar1")},
                                                          {m_bar2, QStringLiteral("ProgressBar2")}};
    for (int pair = 0; pair < 2; ++pair) {
        // Pair tops are 4 and 47 + 4 = 51, so the bars sit at 22..40 and 69..87: the first fits
        // the single height of 47, both fit 100.
        const int top = pair == 0 ? 4 : kSingleHeight + 4;
        QLabel *label = labels[pair].first;
        label->setParent(frame);
        label->setObjectName(labels[pair].second);
        label->setGeometry(kMargin, top, inner, kLabelHeight);
        QProgressBar *bar = bars[pair].first;
        bar->setParent(frame);
        bar->setObjectName(bars[pair].second);
        bar->setGeometry(kMargin, top + kLabelHeight + 4, inner, kBarHeight);
        bar->setTextVisible(false);
        bar->setValue(0);
    }
    // Starts with both pairs shown; setSingle(true) later cuts the window to the first pair.
    setSingle(false);
    showState();

    // The earlier window is only hidden, not deleted; whoever created it still owns it.
    if (g_current)
        g_current->hide();
    g_current = this;
}

TVorelReportesProgressForm::~TVorelReportesProgressForm()
{
    // Only the current form clears the pointer, so destroying a replaced form leaves the newer one
    // current.
    if (g_current == this)
        g_current = nullptr;
}

TVorelReportesProgressForm *TVorelReportesProgressForm::current()
{
    return g_current;
}

void TVorelReportesProgressForm::setSingle(bool single)
{
    m_single = single;
    setFixedSize(kWidth, single ? kSingleHeight : kDoubleHeight);
    // The frame is the captions' parent and must follow the window's new fixed size.
    if (auto *frame = m_caption1->parentWidget())
        frame->resize(width(), height());
    m_caption2->setVisible(!single);
    m_bar2->setVisible(!single);
}

void TVorelReportesProgressForm::setup(int minimum, int maximum, bool percentMode, const QString &caption,
                                       const QString &question, int step)
{
    m_state.setup(minimum, maximum, percentMode, caption, question, step);
    // The maximum is never below the minimum: setup(10, 5, ...) gives the bar the range 10..10.
    m_bar1->setRange(minimum, std::max(minimum, maximum));
    showState();
    repaint();
}

bool TVorelReportesProgressForm::step(int n)
{
    // The stop check comes before advancing, so a cancelled step never moves the bar.
    if (stopRequested()) {
        // Hidden first, because a stays-on-top window could cover the question.
        hide();
        if (messages().ask(m_state.question())) {
            m_state.setCancelled(true);
            return false;
        }
        // A no answer brings the window back to the front and the step proceeds as usual.
        show();
        raise();
        activateWindow();
    }
    m_state.advance(n);
    showState();
    repaint();
    return true;
}

void TVorelReportesProgressForm::finish()
{
    hide();
}

bool TVorelReportesProgressForm::stopRequested()
{
    StopWatch watch(this);
    // AllEvents runs only what is already queued and returns at once, so the step is not held up
    // waiting for input.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return watch.seen;
}

void TVorelReportesProgressForm::showState()
{
    m_caption1->setHidden(m_state.caption().isEmpty());
    m_caption1->setText(m_state.labelText());
    // Positions outside the bar's range are clamped to its ends: 120 against a range of 0..100
    // shows a full bar.
    m_bar1->setValue(std::clamp(m_state.position(), m_bar1->minimum(), m_bar1->maximum()));
}

void TVorelReportesProgressForm::closeEvent(QCloseEvent *event)
{
    // Only its owner ends it.
    event->ignore();
}

void TVorelReportesProgressForm::keyPressEvent(QKeyEvent *event)
{
    // Escape, Enter and the rest do nothing here; Escape is seen by the steps.
    event->accept();
}

} // namespace k9::reports
