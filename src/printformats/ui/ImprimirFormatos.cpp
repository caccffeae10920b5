/*
 * Runs a document through its print formats one after another and reduces what each print window
 * reports to either a last-success flag or a three-way outcome. runFormats builds one FormatFields
 * from the document and the system values, and uses it only to test each format's condition. Each
 * eligible entry opens a modal TVorelPrintFormatosForm, and a fresh window opens again while it
 * fails and the user answers Yes to "ERROR #43". ImprimirFormatos and printWithFormats differ only
 * in which member of FormatsRun they return.
 */
#include "printformats/ui/ImprimirFormatos.h"

#include "core/Messages.h"
#include "printformats/PrintCondition.h"
#include "printformats/ui/TVorelPrintFormatosForm.h"

namespace k9 {

namespace {

struct FormatsRun
{
    // Stays NotPrinted when no window printed and none failed, for example with an empty list or
    // every format skipped.
    FormatsPrintOutcome outcome = FormatsPrintOutcome::NotPrinted;
    // Overwritten by every window shown, retries included, so only the final window decides it.
    bool lastSucceeded = false; // the last print window printed
};

FormatsRun runFormats(QWidget *owner, const PrintDocument &document, QList<FormatEntry> &formats,
                      const PrintFormatsOptions &options)
{
    const SystemValues system = options.system ? *options.system : SystemValues::fromWorkspace();
    const FormatFields values(document, system);
    FormatsRun run;
    bool printed = false;
    bool failed = false;
    for (FormatEntry &entry : formats) {
        if (entry.params.skip && !options.singleFormat)
            continue;
        // The condition reads header fields through printedHeader, so it sees the values as they
        // print.
        if (!EvaluarCondicion(entry.condition, [&values](int field) { return values.printedHeader(field); }))
            continue;
        // Each pass builds a new window for the same entry; only a Failed outcome answered Yes
        // loops back.
        while (true) {
            TVorelPrintFormatosForm window(owner, entry, document, system, options.reprint, options.singleFormat,
                                           options.neverAsk);
            window.exec();
            const TVorelPrintFormatosForm::Outcome outcome = window.outcome();
            run.lastSucceeded = outcome == TVorelPrintFormatosForm::Outcome::Printed;
            printed = printed || run.lastSucceeded;
            // A window's NotPrinted marks the whole run Failed, and the break below then moves on
            // to the next entry.
            if (outcome == TVorelPrintFormatosForm::Outcome::NotPrinted)
                failed = true; // the window has said why
            // Printed and NotPrinted both end this entry; only Failed reaches the retry question.
            if (outcome != TVorelPrintFormatosForm::Outcome::Failed)
                break;
            // Declining the retry marks the run Failed; Yes loops to a new window for the same
            // entry.
            if (messages().show(MessageKind::Error, QStringLiteral("ERROR #43"), MessageButtons::YesNo) != Answer::Yes) {
                failed = true;
                break;
            }
        }
    }
    // Failure outranks success: one failed format makes the outcome Failed even when other formats
    // printed.
    if (failed)
        run.outcome = FormatsPrintOutcome::Failed;
    else if (printed)
        run.outcome = FormatsPrintOutcome::Printed;
    return run;
}

} // namespace

bool ImprimirFormatos(QWidget *owner, const PrintDocument &document, QList<FormatEntry> &formats,
                      const PrintFormatsOptions &options)
{
    return runFormats(owner, document, formats, options).lastSucceeded;
}

FormatsPrintOutcome printWithFormats(QWidget *owner, const PrintDocument &document, QList<FormatEntry> &formats,
                                     const PrintFormatsOptions &options)
{
    return runFormats(owner, document, formats, options).outcome;
}

} // namespace k9
