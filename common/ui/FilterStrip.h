#pragma once

#include <QWidget>

class QComboBox;
class QHBoxLayout;

// The strip of filters above a list: captioned fields left to right ("&Conta:" with its chooser,
// "&Tipo:", "&Localizar:"...), each caption the buddy and accessible name of its field.
class FilterStrip : public QWidget
{
    Q_OBJECT

public:
    explicit FilterStrip(QWidget *parent = nullptr);

    void addField(const QString &caption, QWidget *field, int stretch = 0);
    void addWidget(QWidget *widget);

private:
    QHBoxLayout *m_row;
};
