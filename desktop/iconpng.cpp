// iconpng SVG HICOLOR NAME SIZE...: renders SVG at each SIZE into HICOLOR/<size>x<size>/apps/NAME.png and
// copies it as HICOLOR/scalable/apps/NAME.svg, so the desktop's menus show our own icon at every size.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// Prints the message to standard error with an "iconpng: " prefix and returns 1, so main can
// return it as the exit status.
int fail(const QString &message)
{
    std::fprintf(stderr, "iconpng: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    // argc includes the program name, so 5 is the smallest count that brings one SIZE after SVG,
    // HICOLOR and NAME.
    if (argc < 5)
        return fail(QStringLiteral("uso: iconpng SVG PASTA-HICOLOR NOME TAMANHO..."));
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QDir hicolor(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);

    // The SVG is parsed once and rendered again for each size.
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return fail(QStringLiteral("não foi possível ler %1").arg(svg));

    for (int i = 4; i < argc; ++i) {
        bool ok = false;
        // toInt reads base 10 and sets ok to false on text such as "48px". The range 1..1024
        // refuses "0" or "2048" with status 1, but PNGs already written for earlier sizes stay on
        // disk.
        const int size = QByteArray(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024)
            return fail(QStringLiteral("tamanho inválido: %1").arg(QString::fromLocal8Bit(argv[i])));
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; filling it with transparent keeps unpainted areas
        // see-through.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        // Painting must be ended before the image is saved.
        painter.end();
        // For example, size 48 gives "48x48/apps" and HICOLOR/48x48/apps/NAME.png. mkpath creates
        // missing parents and also succeeds when the folder already exists.
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        const QString file = hicolor.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        if (!hicolor.mkpath(folder) || !image.save(file, "PNG"))
            return fail(QStringLiteral("não foi possível gravar %1").arg(file));
    }

    const QString scalable = hicolor.filePath(QStringLiteral("scalable/apps/") + name + QStringLiteral(".svg"));
    if (!hicolor.mkpath(QStringLiteral("scalable/apps")))
        return fail(QStringLiteral("não foi possível criar %1").arg(scalable));
    // QFile::copy does not overwrite an existing file, so an earlier copy is removed first. A
    // failed removal of a missing file is ignored.
    QFile::remove(scalable);
    if (!QFile::copy(svg, scalable))
        return fail(QStringLiteral("não foi possível copiar %1").arg(svg));
    // The copy gets owner read-write and read for group and others, whatever the source's mode
    // was. The result of this call is not checked.
    QFile::setPermissions(scalable, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return 0;
}
