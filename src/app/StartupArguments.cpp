/*
 * Turns the command line into a StartupArguments answer before any window exists.
 * readStartupArguments checks, in order, a parse error, --help, --version, more than one
 * DIRECTORIO, and a root without "tablas.db". The first case that applies fills the text and the
 * exit code and returns at once. Only a root that holds that file clears `exit` and lets start-up
 * go on.
 */
#include "app/StartupArguments.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace k9 {

StartupArguments readStartupArguments(const QStringList &arguments, const QString &workingDirectory)
{
    StartupArguments result;
    QCommandLineParser parser;
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // `exit` is set before any check, so every early return ends the program. Only the last path
    // clears it. Parse errors and bad directories give code 2, while help and version keep code 0.
    result.exit = true;
    if (!parser.parse(arguments)) {
        result.exitCode = 2;
        const QStringList unknown = parser.unknownOptionNames();
        // An unknown option is named in Spanish. Any other error uses the parser's text with one
        // trailing period removed, so the appended sentence does not follow "..". For example,
        // "--foo" gives "Opción desconocida: foo. Use --help para ver las opciones."
        result.error = (unknown.isEmpty() ? parser.errorText().chopped(parser.errorText().endsWith(u'.') ? 1 : 0)
                                          : QStringLiteral("Opción desconocida: ") + unknown.join(QStringLiteral(", ")))
                       + QStringLiteral(". Use --help para ver las opciones.");
        return result;
    }
    if (parser.isSet(help)) {
        // Written here: the parser's own help needs an application object, and none exists yet.
        result.output = QStringLiteral(
            "Uso: k9rma [opciones] [DIRECTORIO]\n"
            "k9RMA: garantías, devoluciones y servicio técnico. Abre el espacio de trabajo de la\n"
            "empresa en DIRECTORIO (el directorio de trabajo cuando no se indica).\n\n"
            "Opciones:\n"
            "  -h, --help     Muestra esta ayuda.\n"
            "  -v, --version  Muestra la versión.\n\n"
            "Un espacio de trabajo nuevo se crea con k9rma-workspace DIRECTORIO.");
        return result;
    }
    if (parser.isSet(version)) {
        result.output = QStringLiteral("k9rma ") + QStringLiteral(K9_VERSION);
        return result;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        result.exitCode = 2;
        result.error = QStringLiteral("Indique un único DIRECTORIO. Use --help para ver las opciones.");
        return result;
    }
    // A relative DIRECTORIO is resolved against `workingDirectory`, not the process's current
    // directory. When DIRECTORIO is absent, "." makes the root the working directory itself.
    // cleanPath then drops "." and ".." segments, so the error text shows a plain path.
    result.root = QDir(workingDirectory).absoluteFilePath(positional.value(0, QStringLiteral(".")));
    result.root = QDir::cleanPath(result.root);
    if (!QFileInfo(QDir(result.root).filePath(QStringLiteral("tablas.db"))).isFile()) {
        result.exitCode = 2;
        result.error = QStringLiteral("No hay un espacio de trabajo de k9RMA en %1: créelo con "
                                      "\"k9rma-workspace %1\" (o con --demo para una empresa de demostración) "
                                      "o indique el directorio de su empresa.").arg(result.root);
        return result;
    }
    result.exit = false;
    return result;
}

} // namespace k9
