#pragma once

#include "Money.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The drawing area of the chart: a white picture that keeps what was drawn on it until it is cleared.
class ChartArea : public QWidget
{
    Q_OBJECT

public:
    explicit ChartArea(QWidget *parent = nullptr);
    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    void clear();

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};

// "Gráfico": a pie chart of the bills' amounts per category, flat or with a dark rim below ("3D"),
// drawn on the screen with a title and a legend.
class frmGraficoConP : public QDialog
{
    Q_OBJECT

public:
    explicit frmGraficoConP(QWidget *parent = nullptr);

    QRadioButton *Option1() const { return m_2d; }
    QRadioButton *Option2() const { return m_3d; }
    QComboBox *Combo1() const { return m_kind; }
    QLineEdit *Text1() const { return m_inicio; }
    QLineEdit *Text2() const { return m_fim; }
    QPushButton *Command1() const { return m_fazer; }
    ChartArea *Picture1() const { return m_area; }

    const QList<Money> &sums() const { return m_sums; }
    const QStringList &names() const { return m_names; }
    static QColor palette(int slice);

public slots:
    // "Fazer o gráfico": sums the bills of the chosen kind per category and draws them.
    void Fazer();
    // Draws the chart from the sums and the display mode.
    void plota();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeArea();

    QRadioButton *m_2d;
    QRadioButton *m_3d;
    QComboBox *m_kind;
    QLineEdit *m_inicio;
    QLineEdit *m_fim;
    QPushButton *m_fazer;
    ChartArea *m_area;
    QList<Money> m_sums;
    QStringList m_names;
};
