/*
 * Lays captioned filter fields in one row. Each caption is a label buddied to its field, followed
 * by the field with its stretch and a fixed gap. addWidget adds a bare widget with no caption or
 * gap.
 */
#include "FilterStrip.h"
#include "Ui.h"

#include <QHBoxLayout>
#include <QLabel>

FilterStrip::FilterStrip(QWidget *parent) : QWidget(parent), m_row(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("Filtros"));
    setAutoFillBackground(true);
    m_row->setContentsMargins(Ui::twips(180), Ui::twips(60), Ui::twips(180), Ui::twips(60));
}

void FilterStrip::addField(const QString &caption, QWidget *field, int stretch)
{
    auto *label = new QLabel(caption, this);
    label->setBuddy(field);
    field->setAccessibleName(Ui::plainCaption(caption));
    m_row->addWidget(label);
    m_row->addWidget(field, stretch);
    m_row->addSpacing(Ui::twips(240));
}

void FilterStrip::addWidget(QWidget *widget)
{
    m_row->addWidget(widget);
}
