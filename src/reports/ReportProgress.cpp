/*
 * ProgressState keeps the numbers the progress window shows. setup resets the position and the
 * cancel flag, advance adds to the position, and labelText formats the caption with a count or a
 * percentage.
 */
#include "reports/ReportProgress.h"

namespace k9::reports {

void ProgressState::setup(int minimum, int maximum, bool percentMode, const QString &caption, const QString &question,
                          int step)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_step = step;
    m_cancelled = false;
    // An empty question falls back to the default question.
    m_question = question.isEmpty() ? kDefaultQuestion : question;
    m_caption = caption.left(kCaptionLimit);
    m_percent = percentMode;
    m_position = 0;
}

void ProgressState::advance(int n)
{
    m_position += n;
}

QString ProgressState::labelText() const
{
    QString value;
    if (m_percent) {
        // The share of the maximum, rounded down: 100% only once every row is in.
        const qint64 percent = m_maximum > 0 ? qint64(m_position) * 100 / m_maximum : 0;
        value = QString::number(percent) + u'%';
    } else {
        value = QString::number(m_position) + u'/' + QString::number(m_maximum);
    }
    return m_caption.isEmpty() ? value : m_caption + u' ' + value;
}

} // namespace k9::reports
