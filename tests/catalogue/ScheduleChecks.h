#pragma once

// Checks the schedule and history kinds' tests share, on the reports KindTestKit builds.
#include "KindTestKit.h"

#include "core/Messages.h"

namespace k9::test {

// The one message said: its icon and text.
inline void compareSaid(const ScriptedMessages &messages, MessageKind kind, const QString &text)
{
    QCOMPARE(messages.texts(), QStringList{text});
    QCOMPARE(messages.entries().constFirst().kind, kind);
}

// The texts of label `label` in the report built, or, when none are expected, no report and
// "Archivo sin información." said.
inline void comparePrinted(const BuiltReport &report, const ScriptedMessages &messages, const QString &label,
                           const QStringList &expected)
{
    if (expected.isEmpty()) {
        QVERIFY(!report.layout);
        compareSaid(messages, MessageKind::Information, reports::kNoRows);
        return;
    }
    QVERIFY(report.layout);
    QVERIFY(messages.entries().isEmpty());
    QCOMPARE(report.bandError, QString());
    QCOMPARE(report.texts(label), expected);
}

} // namespace k9::test
