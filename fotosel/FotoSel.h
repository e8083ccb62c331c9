#pragma once

#include <QFileDialog>

class QLabel;

// The picture chooser: a file dialog over the picture files this system can show, with a preview
// of the file under the cursor. What it chooses goes to the settings value the contact card reads.
class FotoSel : public QFileDialog
{
    Q_OBJECT

public:
    explicit FotoSel(QWidget *parent = nullptr);

    // "Imagens (*.bmp *.jpeg *.jpg *.png ...)": every type the installed image readers take.
    static QString imageFilter();
    QLabel *preview() const { return m_preview; }

    // The chooser's whole run: the value is emptied first, so a cancelled choice leaves it empty
    // and never an older path; a chosen file's path is stored whole.
    static int run();

private:
    void showPreview(const QString &path);

    QLabel *m_preview;
};
