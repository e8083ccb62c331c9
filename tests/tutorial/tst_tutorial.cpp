// The tutorial slide show and the about box, driven through their click areas and buttons.
#include "Controls.h"
#include "frmAbout.h"
#include "frmTutorial.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QTest>

// Qt Test case: each private slot runs as a test, and a slot ending in _data supplies the rows
// that its same-named test reads with QFETCH.
class TutorialTest : public QObject
{
    Q_OBJECT

private:
    // Looks up a child button by object name through childNamed; callers use the result at once,
    // so every name passed here must exist on the window.
    static QAbstractButton *area(const QWidget *window, const char *name)
    {
        return childNamed<QAbstractButton>(window, QString::fromLatin1(name));
    }
    // Used both on a fresh window and after stepping back from slide 1, so the whole welcome state
    // is checked and not just the counters. Passing the name as the QVERIFY2 message makes a
    // failure report which area broke.
    static void verifyWelcome(const frmTutorial &t)
    {
        QCOMPARE(t.slide(), 0);
        QCOMPARE(t.picture(), 0);
        for (const char *name : {"contato", "site", "programa", "tutorial", "fechar"}) {
            QVERIFY2(area(&t, name)->isVisible(), name);
            QVERIFY2(area(&t, name)->isEnabled(), name);
        }
        QVERIFY(!area(&t, "voltar")->isVisible());
        QVERIFY(!area(&t, "avancar")->isVisible());
    }

private slots:
    // Pixel rectangles pin each click area to its place on the artwork. The slide area stays 800
    // by 600 and centred, so a larger window leaves it in the middle.
    void clickAreasLieWhereTheTableSays()
    {
        frmTutorial t;
        t.show();
        QCOMPARE(area(&t, "fechar")->geometry(), QRect(772, 6, 25, 23));
        QCOMPARE(area(&t, "contato")->geometry(), QRect(18, 258, 233, 23));
        QCOMPARE(area(&t, "site")->geometry(), QRect(524, 192, 167, 19));
        QCOMPARE(area(&t, "programa")->geometry(), QRect(168, 382, 213, 83));
        QCOMPARE(area(&t, "tutorial")->geometry(), QRect(420, 382, 213, 83));
        QCOMPARE(area(&t, "voltar")->geometry(), QRect(580, 558, 89, 29));
        QCOMPARE(area(&t, "avancar")->geometry(), QRect(684, 556, 101, 31));
        QCOMPARE(area(&t, "avancar")->accessibleName(), QStringLiteral("Avançar"));
        // findChild returns null when no child has that name, so the next line also depends on the
        // name "slideArea".
        const QWidget *slides = t.findChild<QWidget *>(QStringLiteral("slideArea"));
        QCOMPARE(slides->size(), QSize(800, 600));
        QCOMPARE(slides->geometry().center(), t.rect().center());
        verifyWelcome(t);
    }

    // The tutorial button leads to slide 1, and each of 13 forward clicks (n = 2 to 14) shows one
    // more picture. A forward click on picture 14 closes the window instead of showing a
    // fifteenth.
    void forwardRunsThroughAllSlidesAndCloses()
    {
        frmTutorial t;
        t.show();
        clickButton(&t, "tutorial");
        QCOMPARE(t.slide(), 1);
        QCOMPARE(t.picture(), 1);
        QVERIFY(!area(&t, "tutorial")->isVisible());
        QVERIFY(!area(&t, "contato")->isVisible());
        QVERIFY(area(&t, "voltar")->isVisible());
        for (int n = 2; n <= 14; ++n) {
            clickButton(&t, "avancar");
            QCOMPARE(t.picture(), n);
        }
        QVERIFY(t.isVisible());
        clickButton(&t, "avancar");
        QVERIFY(!t.isVisible());
    }

    // From picture 2, one back click gives picture 1 and a second gives the full welcome page,
    // whose buttons then work again.
    void backOnSlideOneReturnsToTheWelcomePage()
    {
        frmTutorial t;
        t.show();
        clickButton(&t, "tutorial");
        clickButton(&t, "avancar");
        clickButton(&t, "voltar");
        QCOMPARE(t.picture(), 1);
        clickButton(&t, "voltar");
        verifyWelcome(t);
        QVERIFY(t.isVisible());
        clickButton(&t, "tutorial"); // the welcome page's buttons work again
        QCOMPARE(t.slide(), 1);
    }

    // forward = -1 stays on the welcome page; 0 enters slide 1 with no forward clicks; 8 reaches
    // slide 9 after eight forward clicks.
    void closeMarkOnEveryKindOfPage_data()
    {
        QTest::addColumn<int>("forward");
        QTest::newRow("página de boas-vindas") << -1;
        QTest::newRow("slide 1") << 0;
        QTest::newRow("slide 9") << 8;
    }
    void closeMarkOnEveryKindOfPage()
    {
        QFETCH(int, forward);
        frmTutorial t;
        t.show();
        if (forward >= 0)
            clickButton(&t, "tutorial");
        for (int i = 0; i < forward; ++i)
            clickButton(&t, "avancar");
        clickButton(&t, "fechar");
        QVERIFY(!t.isVisible());
    }

    void goToProgramCloses()
    {
        frmTutorial t;
        t.show();
        clickButton(&t, "programa");
        QVERIFY(!t.isVisible());
    }

    void mostraSlideIgnoresOtherNumbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("16") << 16;
        QTest::newRow("100") << 100;
    }
    // Starting from picture 2, an unlisted number leaves the picture and the open window as they
    // were. Row 0 is ignored too, so mostraSlide does not return to the welcome page. Slide 7 is
    // shown directly. Slide 15, one past the last picture, closes the window just as a forward
    // click on picture 14 does.
    void mostraSlideIgnoresOtherNumbers()
    {
        QFETCH(int, number);
        frmTutorial t;
        t.show();
        clickButton(&t, "tutorial");
        clickButton(&t, "avancar");
        t.setSlide(number);
        t.mostraSlide();
        QCOMPARE(t.picture(), 2);
        QVERIFY(t.isVisible());
        t.setSlide(7);
        t.mostraSlide();
        QCOMPARE(t.picture(), 7);
        t.setSlide(15);
        t.mostraSlide();
        QVERIFY(!t.isVisible());
    }

    void keyboard()
    {
        frmTutorial t;
        t.show();
        // Key clicks go to the active window, so the test waits for activation before sending any.
        QVERIFY(QTest::qWaitForWindowActive(&t));
        // Left on the welcome page changes nothing, while Right acts like the tutorial button. Two
        // Left presses from picture 2 lead back to the welcome page.
        QTest::keyClick(&t, Qt::Key_Left);
        QCOMPARE(t.slide(), 0);
        QTest::keyClick(&t, Qt::Key_Right);
        QCOMPARE(t.slide(), 1);
        QTest::keyClick(&t, Qt::Key_Right);
        QCOMPARE(t.picture(), 2);
        QTest::keyClick(&t, Qt::Key_Left);
        QTest::keyClick(&t, Qt::Key_Left);
        verifyWelcome(t);
        QTest::keyClick(&t, Qt::Key_Escape);
        QVERIFY(!t.isVisible());
    }

    // Clicking the close button hides the dialog and sets QDialog::Accepted as its result.
    void aboutClosesOnFechar()
    {
        frmAbout about;
        about.show();
        QCOMPARE(about.size(), QSize(447, 235));
        QCOMPARE(about.windowTitle(), QStringLiteral("Sobre o Ferlano"));
        auto *fechar = about.findChild<QAbstractButton *>(QStringLiteral("cmdFechar"));
        QVERIFY(fechar && fechar->isVisible());
        QTest::mouseClick(fechar, Qt::LeftButton);
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), int(QDialog::Accepted));
    }

    void aboutClosesOnEscAndEnter_data()
    {
        // The key is stored as an int column and cast back to Qt::Key when sent. Only the hiding
        // of the dialog is checked, not its result.
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void aboutClosesOnEscAndEnter()
    {
        QFETCH(int, key);
        frmAbout about;
        about.show();
        QVERIFY(QTest::qWaitForWindowActive(&about));
        QTest::keyClick(&about, Qt::Key(key));
        QVERIFY(!about.isVisible());
    }
};

QTEST_MAIN(TutorialTest)
#include "tst_tutorial.moc"
