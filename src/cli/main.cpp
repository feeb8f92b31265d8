// torval-cli: the program's searches and computations from the command line.
#include "commands.h"
#include "store/installation.h"

#include <QCoreApplication>
#include <QDir>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    // Installed, the user's data once the program has built them, else the
    // shipped copy; never written.
    const torval::store::Installation installation =
        torval::store::locateInstallation(QCoreApplication::applicationDirPath());
    const int rc = torval::cli::run(app.arguments().mid(1), installation.readableDataDir(), out, err);
    out.flush();
    err.flush();
    return rc;
}
