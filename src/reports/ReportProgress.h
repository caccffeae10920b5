#pragma once

#include <QString>

namespace k9::reports {

// How far a report has got, and the user's way to stop it. The program shows the progress
// window; tests script it.
class ReportProgress
{
public:
    virtual ~ReportProgress() = default;
    // Bar from `minimum` to `maximum`, position 0; the label shows the caption (cut to 30
    // characters) and "n%" (percentMode) or "n/max"; `question` is asked when the user
    // stops the run (empty: "Cancelar la impresión ?").
    virtual void setup(int minimum, int maximum, bool percentMode, const QString &caption, const QString &question,
                       int step) = 0;
    // Advances by n. False when the user asked to stop and confirmed it.
    virtual bool step(int n) = 0;
    // The run is over (finished, cancelled or failed): the window goes.
    virtual void finish() = 0;
};

// The state the progress window shows, without the window.
class ProgressState
{
public:
    static constexpr int kCaptionLimit = 30;
    static inline const QString kDefaultQuestion = QStringLiteral("Cancelar la impresión ?");

    void setup(int minimum, int maximum, bool percentMode, const QString &caption, const QString &question, int step);
    // Moves on by n (no questions here: the window asks before).
    void advance(int n);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }
    int stepSize() const { return m_step; }
    bool percentMode() const { return m_percent; }
    const QString &caption() const { return m_caption; } // cut to 30; empty hides the label
    const QString &question() const { return m_question; }
    bool cancelled() const { return m_cancelled; }
    void setCancelled(bool c) { m_cancelled = c; }
    // "Leyendo... 12/250" or "Leyendo... 4%" (the percentage of the maximum).
    QString labelText() const;

private:
    int m_minimum = 0;
    int m_maximum = 100;
    int m_position = 0;
    int m_step = 1;
    bool m_percent = false;
    bool m_cancelled = false;
    QString m_caption;
    QString m_question = kDefaultQuestion;
};

// A progress that never stops a run and shows nothing (runs without a window).
class SilentProgress : public ReportProgress
{
public:
    void setup(int, int, bool, const QString &, const QString &, int) override {}
    bool step(int) override { return true; }
    void finish() override {}
};

} // namespace k9::reports
