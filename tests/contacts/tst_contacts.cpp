#include <QTest>
class ContactsTest : public QObject { Q_OBJECT };
QTEST_MAIN(ContactsTest)
#include "tst_contacts.moc"
