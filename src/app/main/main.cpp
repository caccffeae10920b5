/*
 * Starts the program: reads the command line and may exit with its output before any window
 * exists, then sets up locale and memory, creates the application and routes messages to message
 * boxes. It then loads the workspace and runs the maximized main menu until the menu asks the
 * program to end.
 */
#include "app/CommandRegistry.h"
#include "app/StartupArguments.h"
#include "app/Tk9MainMenuForm.h"
#include "controls/MessageBoxSink.h"
#include "core/Regional.h"
#include "data/Startup.h"
#include "pages/PagePainter.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The command line is read before any window: --help, --version and a missing workspace
    // need no display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const k9::StartupArguments start = k9::readStartupArguments(arguments, QDir::currentPath());
    if (start.exit) {
        if (!start.output.isEmpty())
            std::fputs(qPrintable(start.output + u'\n'), stdout);
        if (!start.error.isEmpty())
            std::fputs(qPrintable(start.error + u'\n'), stderr);
        // The exit code chosen by readStartupArguments is returned as is, and no QApplication has
        // been created at this point.
        return start.exitCode;
    }

    k9::InicializarLocale();
    k9::keepLargeBlocks();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("k9RMA"));

    k9::MessageBoxSink messages;
    // The sink is installed before loadWorkspace, so messages raised while loading appear as
    // message boxes.
    k9::setMessageSink(&messages);

    const k9::StartupResult startup = k9::loadWorkspace(start.root);
    if (startup == k9::StartupResult::Terminate)
        return 1;

    k9::registerWorkWindows();
    int code = 0;
    {
        // Ready passes true to the menu; any other result except Terminate opens it with false.
        // The block destroys the window before the sink is removed.
        k9::Tk9MainMenuForm window(nullptr, startup == k9::StartupResult::Ready);
        QObject::connect(&window, &k9::Tk9MainMenuForm::programEndRequested, &app,
                         [](int exitCode) { QCoreApplication::exit(exitCode); });
        window.showMaximized();
        code = QApplication::exec();
    }
    k9::setMessageSink(nullptr);
    return code;
}
