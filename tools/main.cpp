// k9rma-workspace: creates a company workspace for k9RMA, optionally with a demo company.
#include "workspace/DemoCompany.h"
#include "workspace/WorkspaceBuilder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

// Parses the options, checks them, refuses an existing workspace, creates the workspace and, with
// --demo, fills it. Exit code 2 means bad arguments, 1 means the workspace exists or a step
// failed, and 0 means success.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("k9rma-workspace"));
    QCoreApplication::setApplicationVersion(QStringLiteral(K9_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Crea un espacio de trabajo de empresa para k9RMA en DIRECTORIO: la tabla de empresas en\n"
        "la raíz, las tablas del sistema en Empre001/Data, las del módulo en Empre001/Data/RMA,\n"
        "los periodos históricos PERIODO_1 y PERIODO_2, los usuarios DEMO (administrador, clave\n"
        "DEMO) y MASTER (clave MASTER), los grupos de trabajo, el archivo de ayuda y los\n"
        "directorios de formatos de impresión. Nunca modifica un espacio de trabajo existente.\n"
        "El programa k9rma se inicia con DIRECTORIO como directorio de trabajo."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Llena una empresa de demostración (clientes, productos, "
                                                 "seriales vendidos, documentos)."));
    const QCommandLineOption scale(QStringLiteral("scale"),
                                   QStringLiteral("Con --demo, multiplica el volumen para pruebas de "
                                                  "rendimiento: N x 1000 clientes, productos, seriales y "
                                                  "recepciones."),
                                   QStringLiteral("N"));
    parser.addOption(demo);
    parser.addOption(scale);
    parser.addPositionalArgument(QStringLiteral("DIRECTORIO"), QStringLiteral("La raíz de la empresa a crear."));
    // process handles --help and --version itself and exits there.
    parser.process(app);

    QTextStream err(stderr);
    QTextStream out(stdout);
    const QStringList args = parser.positionalArguments();
    // Zero or several directories are rejected with code 2 before anything is touched.
    if (args.size() != 1) {
        err << "Indique un único DIRECTORIO. Use --help para ver las opciones.\n";
        return 2;
    }
    // Stays 0 when --scale is not given.
    int scaleValue = 0;
    if (parser.isSet(scale)) {
        bool ok = false;
        scaleValue = parser.value(scale).toInt(&ok);
        // Rejects a non-number, a value outside 0 to 10000, or --scale without --demo. For
        // example, "--scale 3" alone exits with 2.
        if (!ok || scaleValue < 0 || scaleValue > 10000 || !parser.isSet(demo)) {
            err << "--scale necesita --demo y un número entre 0 y 10000.\n";
            return 2;
        }
    }

    const QString root = args.first();
    // Checked before any creation, so an existing workspace is reported with its own message and
    // left as it is.
    if (k9::workspace::holdsWorkspace(root)) {
        err << "Ya existe un espacio de trabajo en " << root << "; no se ha modificado.\n";
        return 1;
    }
    QElapsedTimer timer;
    timer.start();
    // With --demo the workspace is created with the demo company's identity; otherwise it gets a
    // default CompanyInfo.
    const auto company = parser.isSet(demo) ? k9::workspace::demoCompanyInfo() : k9::workspace::CompanyInfo();
    if (k9::Status s = k9::workspace::createWorkspace(root, company); !s) {
        err << "No se pudo crear el espacio de trabajo: " << s.message() << "\n";
        return 1;
    }
    if (parser.isSet(demo)) {
        // The demo is filled before its user fields are added, the same order the demo user-field
        // test uses.
        if (k9::Status s = k9::workspace::fillDemoCompany(root, scaleValue); !s) {
            err << "No se pudo llenar la empresa de demostración: " << s.message() << "\n";
            return 1;
        }
        if (k9::Status s = k9::workspace::addDemoUserFields(root); !s) {
            err << "No se pudieron agregar los campos de la demostración: " << s.message() << "\n";
            return 1;
        }
    }
    // The time shown covers creating the workspace and, with --demo, filling it and adding the
    // fields.
    out << "Espacio de trabajo creado en " << root << " (" << timer.elapsed() << " ms).\n";
    return 0;
}
