// Makes a new bdados.mdb and tmp.mdb from the schema.
#include "Schema.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly two paths are needed, the main database and then the scratch one; any other count
    // prints the usage and exits with 2.
    if (args.size() != 3) {
        QTextStream(stderr) << "uso: mkdb bdados.mdb tmp.mdb\n";
        return 2;
    }
    QString error;
    if (!Schema::createMain(args[1], &error) || !Schema::createScratch(args[2], &error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    return 0;
}
