#pragma once

#include <QFileDialog>

class QLabel;

// The picture chooser: a file dialog over the picture files this system can show, with a preview
// of the file under the cursor. What it chooses goes to the settings value the contact card reads,
// and its exit status tells the card whether a file was chosen.
class FotoSel : public QFileDialog
{
    Q_OBJECT

public:
    // The exit statuses of the program.
    enum Saida { Escolhida = 0, Cancelada = 1, ArgumentosInvalidos = 2, NaoGuardada = 3 };

    // start: a folder to open in, or a file to open on (its folder, the file selected); empty or
    // missing: the user's pictures folder.
    explicit FotoSel(const QString &start = QString(), QWidget *parent = nullptr);

    // "Imagens (*.bmp *.jpeg *.jpg *.png ...)": every type the installed image readers take.
    static QString imageFilter();
    QLabel *preview() const { return m_preview; }
    // Whether the file holds a picture this system can show (read scaled down, so any size a camera
    // makes is fine); the chooser takes no other file.
    static bool canShow(const QString &path);
    static QString unreadableText();

    // The chooser's whole run: a chosen file's path is stored whole and the run answers Escolhida;
    // a cancelled one stores nothing and answers Cancelada; a path the settings would not take answers
    // NaoGuardada (the value there is an older one, which the card must not take).
    static int run(const QString &start = QString());
    // The program: its command line (--help, a starting folder or file), the run, the exit status.
    static int main(const QStringList &arguments);

public slots:
    void accept() override;

private:
    void showPreview(const QString &path);

    QLabel *m_preview;
};
