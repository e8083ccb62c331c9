/*
 * The calendar's slot model: times() builds the 32 half-hour labels once, slotOf maps a stored
 * "HH:MM" onto a row, and key gives a slot's unpadded name. setDay replaces the whole day, first
 * announcing only the extra rows that come or go, then marking every row changed. text, isBooked,
 * id and data read rows 0 to 31 from the day's fixed arrays and the later rows from its extras
 * list.
 */
#include "AgendaSlots.h"

#include <QFont>

const QString AgendaSlots::NoTime = QStringLiteral("sem hora");

AgendaSlots::AgendaSlots(QObject *parent) : QAbstractTableModel(parent) {}

const QStringList &AgendaSlots::times()
{
    // Built on the first call only; hours 6 to 21 with two halves each give the 32 entries that
    // Count expects.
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
    // A non-digit counts as -100, which drives h or m out of range: "0a:00" gives h = -100 and is
    // refused.
    auto digit = [&](int i) { return hora[i] >= '0' && hora[i] <= '9' ? hora[i] - '0' : -100; };
    const int h = digit(0) * 10 + digit(1);
    const int m = digit(3) * 10 + digit(4);
    if (h < 6 || h > 21 || (m != 0 && m != 30))
        return -1;
    // "07:30" gives (7 - 6) * 2 + 1 = 3.
    return (h - 6) * 2 + (m == 30 ? 1 : 0);
}

QString AgendaSlots::key(int slot)
{
    // Slot 3 gives 6 + 1 = 7 and, being odd, "7:30".
    return QString::number(6 + slot / 2) + (slot % 2 ? QLatin1String(":30") : QLatin1String(":00"));
}

void AgendaSlots::setDay(const Day &day)
{
    // An identical day returns early, so views see no change signals at all.
    if (day.booked == m_day.booked && day.compromisso == m_day.compromisso && day.id == m_day.id &&
        day.extras == m_day.extras)
        return;
    // The slots keep their rows; only the rows below them come and go.
    const int before = int(m_day.extras.size()), after = int(day.extras.size());
    // Going from 2 extras to 5 inserts rows 34 to 36; the resize sits inside the begin/end pair so
    // rowCount agrees with what the views were told.
    if (after < before) {
        beginRemoveRows({}, Count + after, Count + before - 1);
        m_day.extras.resize(after);
        endRemoveRows();
    }
    if (after > before) {
        beginInsertRows({}, Count + before, Count + after - 1);
        m_day.extras.resize(after);
        endInsertRows();
    }
    m_day = day;
    // Every row is flagged, since slot texts can change even when the row count does not.
    emit dataChanged(index(0, 0), index(Count + after - 1, 0));
}

QString AgendaSlots::text(int row) const
{
    if (row >= Count && row < Count + extraCount()) {
        const Extra &e = m_day.extras[row - Count];
        return (e.hora.isEmpty() ? NoTime : e.hora) + QLatin1String("   ") + e.compromisso;
    }
    if (row < 0 || row >= Count)
        return {};
    return times().at(row) + QLatin1String("   ") + m_day.compromisso[size_t(row)];
}

bool AgendaSlots::isBooked(int row) const
{
    // Any row past the slots that holds an extra counts as booked.
    if (row >= Count)
        return row < Count + extraCount();
    return row >= 0 && m_day.booked[size_t(row)];
}

qint64 AgendaSlots::id(int row) const
{
    if (row >= Count)
        return row < Count + extraCount() ? m_day.extras[row - Count].id : -1;
    return isBooked(row) ? m_day.id[size_t(row)] : -1;
}

int AgendaSlots::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Count + extraCount();
}

int AgendaSlots::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant AgendaSlots::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int slot = index.row();
    if (slot >= Count) {
        const Extra &e = m_day.extras[slot - Count];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return text(slot);
        case Qt::FontRole: {
            // Extras are bold and italic, unlike booked slots (bold only), and give no KeyRole
            // value.
            QFont bold;
            bold.setBold(true);
            bold.setItalic(true);
            return bold;
        }
        case BookedRole:
            return true;
        case TimeRole:
            return e.hora;
        case IdRole:
            return e.id;
        default:
            return {};
        }
    }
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
    case IdRole:
        return id(slot);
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
