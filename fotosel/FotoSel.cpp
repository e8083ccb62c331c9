#include "FotoSel.h"
#include "Palette.h"
#include "Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
constexpr int PreviewSide = 200;
}

FotoSel::FotoSel(QWidget *parent) : QFileDialog(parent), m_preview(new QLabel)
{
    setObjectName(QStringLiteral("FotoSel"));
    setWindowTitle(QStringLiteral("Selecionar foto do contato"));
    // Qt's own dialog, so that the preview can sit beside the file list.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilter(imageFilter());
    setLabelText(QFileDialog::Accept, QStringLiteral("Selecionar"));
    setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
    setLabelText(QFileDialog::FileType, QStringLiteral("Arquivos do tipo:"));
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    setDirectory(QDir(pictures).exists() ? pictures : QDir::homePath());

    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("Previa"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(6, 0, 0, 0);
    auto *caption = new QLabel(QStringLiteral("Pré-visualização:"), box);
    m_preview->setParent(box);
    m_preview->setObjectName(QStringLiteral("imgPrevia"));
    m_preview->setAccessibleName(QStringLiteral("Pré-visualização"));
    m_preview->setFixedSize(PreviewSide, PreviewSide);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(Palette::previewStyle());
    m_preview->setWordWrap(true);
    column->addWidget(caption);
    column->addWidget(m_preview);
    column->addStretch(1);
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(box, 0, grid->columnCount(), grid->rowCount(), 1);
    resize(820, 460);

    connect(this, &QFileDialog::currentChanged, this, &FotoSel::showPreview);
    // A name typed or put into the name box (selectFile does that) is previewed as well.
    if (auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this, [this](const QString &text) {
            showPreview(text.isEmpty() ? QString() : directory().absoluteFilePath(text));
        });
    showPreview(QString());
}

QString FotoSel::imageFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    patterns.removeDuplicates();
    patterns.sort();
    return QStringLiteral("Imagens (%1)").arg(patterns.join(QLatin1Char(' ')));
}

void FotoSel::showPreview(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = path.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        m_preview->setPixmap(QPixmap());
        m_preview->setText(path.isEmpty() || QFileInfo(path).isDir()
                               ? QString()
                               : QStringLiteral("Não foi possível ler esta imagem."));
        return;
    }
    m_preview->setText(QString());
    m_preview->setPixmap(QPixmap::fromImage(
        image.scaled(PreviewSide - 2, PreviewSide - 2, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

int FotoSel::run()
{
    Settings::save(Keys::FotoEscolhida, QString());
    FotoSel dialog;
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        Settings::save(Keys::FotoEscolhida, dialog.selectedFiles().constFirst());
    return 0;
}
