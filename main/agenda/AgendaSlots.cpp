#include "AgendaSlots.h"

#include <QFont>

AgendaSlots::AgendaSlots(QObject *parent) : QAbstractTableModel(parent) {}

const QStringList &AgendaSlots::times()
{
    static const QStringList list = [] {
        QStringList l;
        for (int h = 6; h <= 21; ++h)
            for (const char *m : {":00", ":30"})
                l << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')) + QLatin1String(m);
        return l;
    }();
    return list;
}

int AgendaSlots::slotOf(QByteArrayView hora)
{
    if (hora.size() != 5 || hora[2] != ':')
        return -1;
    auto digit = [&](int i) { return hora[i] >= '0' && hora[i] <= '9' ? hora[i] - '0' : -100; };
    const int h = digit(0) * 10 + digit(1);
    const int m = digit(3) * 10 + digit(4);
    if (h < 6 || h > 21 || (m != 0 && m != 30))
        return -1;
    return (h - 6) * 2 + (m == 30 ? 1 : 0);
}

QString AgendaSlots::key(int slot)
{
    return QString::number(6 + slot / 2) + (slot % 2 ? QLatin1String(":30") : QLatin1String(":00"));
}

void AgendaSlots::setDay(const Day &day)
{
    if (day.booked == m_day.booked && day.compromisso == m_day.compromisso)
        return;
    m_day = day;
    emit dataChanged(index(0, 0), index(Count - 1, 0));
}

QString AgendaSlots::text(int slot) const
{
    if (slot < 0 || slot >= Count)
        return {};
    return times().at(slot) + QLatin1String("   ") + m_day.compromisso[size_t(slot)];
}

int AgendaSlots::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count;
}

int AgendaSlots::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant AgendaSlots::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= Count)
        return {};
    const int slot = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return text(slot);
    case Qt::FontRole:
        if (isBooked(slot)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case KeyRole:
        return key(slot);
    case BookedRole:
        return isBooked(slot);
    case TimeRole:
        return times().at(slot);
    default:
        return {};
    }
}

QVariant AgendaSlots::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("Compromissos");
    return {};
}
