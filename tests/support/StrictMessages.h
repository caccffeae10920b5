#pragma once

// A scripted message sink that expects every question it is asked: a test queues the answers
// it means, or sets a default answer where it means "the same answer to everything"; any
// other question fails the test at once (and K9_VERIFY_NO_UNEXPECTED_QUESTIONS in a cleanup
// names them all).
#include "core/Messages.h"

#include <QtTest>

#include <functional>

namespace k9::test {

class StrictMessages : public ScriptedMessages
{
public:
    StrictMessages() { strict = true; }

    // Runs while a question is open, before it is answered: what the program shows meanwhile,
    // or another workstation acting while the user reads the question.
    std::function<void(const QString &question)> whileAsking;

    Answer show(MessageKind kind, const QString &text, MessageButtons buttons) override
    {
        if (buttons == MessageButtons::YesNo && whileAsking)
            whileAsking(text);
        const qsizetype before = unexpected().size();
        const Answer answer = ScriptedMessages::show(kind, text, buttons);
        // Failed where it happens, so that even a test without the cleanup check sees it.
        if (unexpected().size() > before)
            QTest::qFail(qPrintable(QStringLiteral("pregunta no esperada: ") + text), __FILE__, __LINE__);
        return answer;
    }

    // The questions nobody expected, one a line, for the failure message.
    QString unexpectedReport() const
    {
        return QStringLiteral("preguntas no esperadas:\n") + unexpected().join(u'\n');
    }
    // Ready for the next test function: nothing recorded, nothing queued, no default answer,
    // nothing run while asking.
    void restart()
    {
        clear();
        defaultAnswer.reset();
        whileAsking = nullptr;
    }
};

} // namespace k9::test

// Fails the running test when `sink` (a StrictMessages) met a question nobody queued.
#define K9_VERIFY_NO_UNEXPECTED_QUESTIONS(sink) \
    QVERIFY2((sink).unexpected().isEmpty(), qPrintable((sink).unexpectedReport()))
