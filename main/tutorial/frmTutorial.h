#pragma once

#include <QDialog>
#include <QPixmap>

class ClickArea;

// The first-start slide show: a welcome page and fourteen slides in an 800 x 600 slide area in the
// middle of a borderless, maximised window, driven by invisible click areas over the pictures.
class frmTutorial : public QDialog
{
    Q_OBJECT

public:
    explicit frmTutorial(QWidget *parent = nullptr);

    // The slide number: 0 for the welcome page, 1 to 14 for the slides.
    int slide() const { return m_slide; }
    void setSlide(int number) { m_slide = number; }
    // The picture in the slide area (0 is the welcome page).
    int picture() const { return m_picture; }

public slots:
    // Shows the picture of the current slide number; 15 closes the tutorial; any other number changes nothing.
    void mostraSlide();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void verTutorial();
    void voltar();
    void avancar();
    void showPicture(int number);
    void showWelcomeAreas(bool welcome);

    QWidget *m_area;
    ClickArea *m_fechar;
    ClickArea *m_contato;
    ClickArea *m_site;
    ClickArea *m_programa;
    ClickArea *m_tutorial;
    ClickArea *m_voltar;
    ClickArea *m_avancar;
    int m_slide = 0;
    int m_picture = 0;
    QPixmap m_pixmap;
};
