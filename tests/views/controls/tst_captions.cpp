// Live captions against the stand-in engines in a joined meeting: the local user's speech is shown as it is
// recognised and only its final sentences are sent to the others; translations are shown and sent; the others'
// captions arrive through the messaging engine, keyed by sender so that namesakes stay apart; entries age out and
// the overlay hides; and the wrapping and merging rules on their own.

#include "engines/kxsdk/kxsimcontrol.h"
#include "engines/zvsdk/zvsimcontrol.h"
#include "models/engine/celoginmanager.h"
#include "models/engine/ckxsdkmanager.h"
#include "models/engine/czvsdkmanager.h"
#include "support/scenariofixture.h"
#include "views/meeting/clayoutbackgrounddlg.h"
#include "views/meeting/overlays/ocrtextdlg.h"

#include <QFontMetrics>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace zv_app::models;
using namespace zv_app::views;

namespace {

// The engine that the manager got from createEngine(), kept so that the tests can script speech on
// the very instance the manager listens to. It is null before the manager is set up and after its
// engine is deleted.
zv::engine::IZVEngine *g_engine = nullptr;

zv::engine::IZVEngine *createEngine()
{
    g_engine = ::createZVEngine();
    return g_engine;
}

void deleteEngine(zv::engine::IZVEngine *engine)
{
    ::deleteZVEngine(engine);
    // Cleared together with the engine, so a later look-up through this pointer can't reach a
    // deleted object.
    g_engine = nullptr;
}

// Flattens a caption list to "name|final|interim" blocks joined by ";", so that one comparison
// covers the number of entries, their order and both text fields. "Sam|first Sam speaks|and goes
// on" is an entry with a finished sentence and a running one; an empty list gives an empty string.
QString texts(const QVector<OCRTextItem> &items)
{
    QStringList out;
    for (const OCRTextItem &item : items)
        out << item.name + QLatin1Char('|') + item.finalText + QLatin1Char('|') + item.partialText;
    return out.join(QLatin1Char(';'));
}

// Builds the JSON body of a caption. The language is fixed at "cn", and isFinal goes in as a
// number, 1 for a finished sentence and 0 for an interim one, which is also how sentCaptions()
// reads it back.
QByteArray caption(const QString &text, const QString &type, int isFinal)
{
    QJsonObject o;
    o.insert(QStringLiteral("text"), text);
    o.insert(QStringLiteral("type"), type);
    o.insert(QStringLiteral("text_language"), QStringLiteral("cn"));
    o.insert(QStringLiteral("is_final"), isFinal);
    return QJsonDocument(o).toJson();
}

// Ages the overlay's entries until it has hidden itself; false when that takes more than a minute of ticks.
bool ageOut(OCRTextDlg *dlg)
{
    // Calls the tick slot directly instead of waiting for real time. At 50 ms a tick, 1200 ticks
    // make 60 s, far above the 8 s a translation lasts, so the limit only ends the loop when the
    // overlay fails to go inactive.
    for (int i = 0; i < 1200 && dlg->isActive(); ++i)
        dlg->slot_timeout();
    return !dlg->isActive();
}

} // namespace

// The tests share one overlay, one engine pair and one joined meeting, set up once in
// initTestCase(). Whatever a test changes on them, such as the overlay's parent or the joined
// flag, has to be put back before it ends, because Qt Test runs the slots in declaration order on
// the same objects.
class TstCaptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void localSpeechShownAndOnlyFinalSentencesSent();
    void translationsShownAndSent();
    void othersCaptionsArriveThroughMessaging();
    void namesakesStayApart();
    void receivedCaptionsThatShowNothing_data();
    void receivedCaptionsThatShowNothing();
    void withoutJoinedSessionNothingShownOrSent();
    void entriesAgeOutAndTheOverlayHides();
    void merging();
    void wrapping_data();
    void wrapping();
    void placementOverItsParent();

private:
    QStringList sentCaptions() const;
    // Emits the login manager's signal itself, bypassing the messaging engine, so the sender's key
    // and name can be chosen freely. The overlay has handled the caption when this returns, which
    // is why callers compare straight away without waiting.
    void receive(const std::string &from, const std::string &name, const QByteArray &content);

    QTemporaryDir m_dir;
    // The overlay's single instance, deleted by cleanupTestCase().
    OCRTextDlg *m_dlg = nullptr;
    zvsim::IKXControl *m_kx = nullptr;
};

void TstCaptions::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(!qv_test::installScenario(m_dir.path(), R"({"clock": "realtime", "blockingLatencyMs": 0,
        "localDeviceId": 20001, "meetings": [{"number": "9001001", "title": "Weekly review", "participants": [
            {"name": "Alice", "deviceId": 3001}, {"name": "Bob", "deviceId": 3002}]}]})")
                 .isEmpty());
    // The factory has to be in place before initInstance(), which creates the engine through it;
    // otherwise g_engine would stay null and nothing could be scripted.
    CZVSdkManager::setEngineFactory(&createEngine, &deleteEngine);
    CZVSdkManager::initInstance();
    QCOMPARE(CZVSdkManager::instance()->initialize(m_dir.path().toUtf8().constData(), "halcyrarc"), 0);
    // The device id repeats the scenario's localDeviceId, and the name is the one expected in
    // front of the local user's captions. The provider is installed before initialize() so that
    // the login manager has these facts from the start.
    CELoginManager::setFactsProvider([] {
        CELoginManager::SessionFacts facts;
        facts.deviceId = 20001;
        facts.displayName = QStringLiteral("Guest");
        return facts;
    });
    g_eLoginManager.initialize();
    m_dlg = OCRTextDlg::instance();
    m_dlg->initialize();
    m_dlg->initialize(); // a second call must not connect the sources twice
    QVERIFY(CZVSdkManager::instance()->joinConferenceWithLocation("127.0.0.1", 443, "9001001", 1,
                                                                  QStringLiteral("Guest"), ""));
    // Joining only starts the connection, which completes later through events, so this waits for
    // the flag before the messaging control is fetched.
    QTRY_VERIFY(g_eLoginManager.m_eConnectFlag);
    m_kx = kxsdkTestControl(CKXSdkManager::instance()->kxEngine());
    QVERIFY(m_kx);
    QCOMPARE(QString::fromStdString(g_eLoginManager.m_kxDisplayName), QStringLiteral("Guest"));
}

void TstCaptions::cleanupTestCase()
{
    // The overlay goes first, while the managers whose signals it listens to still exist. The
    // factory is reset only after the manager is released, so that deleteEngine() is still
    // registered while its engine is being torn down.
    delete m_dlg;
    CELoginManager::releaseinstance();
    CZVSdkManager::releaseInstance();
    CZVSdkManager::setEngineFactory(nullptr, nullptr);
    CELoginManager::setFactsProvider({});
}

void TstCaptions::init()
{
    // Brings the overlay back to empty lists. Without it, translationsShownAndSent() could still
    // find the sentence left by the test before it when it checks that there are no originals.
    m_dlg->closePrompt();
    // Empties the call record, so that at(0) and the call counts in a test refer to that test's
    // own messages.
    m_kx->clearCalls();
}

// Turns each recorded send into "type|text|language|is_final|third argument", for example
// "original|Good morning all everyone|cn|1|true". The JSON is the second argument; the first, the
// chat group, is checked separately by the test that needs it.
QStringList TstCaptions::sentCaptions() const
{
    QStringList out;
    for (const auto &record : m_kx->calls("sendOCRMessage")) {
        // A body that doesn't parse becomes the entry "not json", so the comparison fails with a
        // clear cause instead of a row of empty fields.
        QJsonParseError error{};
        const QJsonObject o = QJsonDocument::fromJson(QByteArray::fromStdString(record.args.at(1)), &error).object();
        if (error.error != QJsonParseError::NoError)
            out << QStringLiteral("not json");
        else
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(o.value(QStringLiteral("type")).toString(), o.value(QStringLiteral("text")).toString(),
                            o.value(QStringLiteral("text_language")).toString())
                       .arg(o.value(QStringLiteral("is_final")).toInt())
                       .arg(QString::fromStdString(record.args.at(2)));
    }
    return out;
}

void TstCaptions::receive(const std::string &from, const std::string &name, const QByteArray &content)
{
    kx::engine::KXMessageBody body;
    body.from = from;
    body.name = name;
    body.content = content.toStdString();
    body.type = 4;
    emit g_eLoginManager.signaleventOcrMessageReceiveData(body);
}

void TstCaptions::localSpeechShownAndOnlyFinalSentencesSent()
{
    // The spy counts overlay updates, interim ones included: four words give three interim results
    // and one final, hence the count of 4 below.
    QSignalSpy shown(m_dlg, &OCRTextDlg::signalShowOCRMessage);
    // The engine gives "Good", "Good morning", "Good morning all", then the final sentence.
    QVERIFY(zvsdkTestControl(g_engine)->script("", "caption", "Good morning all everyone"));
    QTRY_COMPARE(texts(m_dlg->originals()), QStringLiteral("Guest|Good morning all everyone|"));
    QCOMPARE(shown.count(), 4);
    QVERIFY(m_kx->waitIdle());
    // A single entry with is_final 1 shows that none of the three interim texts went out.
    QCOMPARE(sentCaptions(), QStringList{"original|Good morning all everyone|cn|1|true"});
    QCOMPARE(m_kx->calls("sendOCRMessage").at(0).args.at(0), g_eLoginManager.m_chatGroupId);
    // The message the others get is the indented JSON form.
    QVERIFY(QByteArray::fromStdString(m_kx->calls("sendOCRMessage").at(0).args.at(1)).contains("\n    \""));
    QVERIFY(m_dlg->translations().isEmpty());
}

void TstCaptions::translationsShownAndSent()
{
    // Only the "dst" value is shown and sent; "src" must not appear anywhere.
    QVERIFY(zvsdkTestControl(g_engine)->script("", "translation", R"({"dst": "Bonjour à tous", "src": "x"})"));
    QTRY_COMPARE(texts(m_dlg->translations()), QString::fromUtf8("Guest|Bonjour à tous|"));
    QCOMPARE(m_dlg->translations().at(0).remainingSeconds, 8.0);
    // A translation that is not JSON is shown and sent as it arrived.
    QVERIFY(zvsdkTestControl(g_engine)->script("", "translation", "plain words"));
    // The second translation takes the place of the first instead of adding a block, since both
    // belong to the local user and both are final.
    QTRY_COMPARE(texts(m_dlg->translations()), QStringLiteral("Guest|plain words|"));
    QVERIFY(m_kx->waitIdle());
    // Translations go out marked "en", whereas the local user's original speech in the test above
    // carries "cn".
    QCOMPARE(sentCaptions(), QStringList({QString::fromUtf8("translated|Bonjour à tous|en|1|true"),
                                          QStringLiteral("translated|plain words|en|1|true")}));
    QVERIFY(m_dlg->originals().isEmpty());
}

void TstCaptions::othersCaptionsArriveThroughMessaging()
{
    QVERIFY(m_kx->caption("Alice",
                          caption(QStringLiteral("Hello from Alice"), QStringLiteral("original"), 1).toStdString()));
    QTRY_COMPARE(texts(m_dlg->originals()), QStringLiteral("Alice|Hello from Alice|"));
    QVERIFY(
        m_kx->caption("Bob", caption(QStringLiteral("Hi Bob here"), QStringLiteral("translated"), 0).toStdString()));
    // An interim translation has no final text: its block shows the name alone.
    QTRY_COMPARE(texts(m_dlg->translations()), QStringLiteral("Bob||Hi Bob here"));
    // Grabbing the widget forces a paint with one finished block and one that has interim text
    // only. Nothing is compared; the point is that drawing both kinds completes.
    m_dlg->resize(840, 390);
    m_dlg->grab();
    // Receiving never sends anything back.
    QCOMPARE(m_kx->callCount("sendOCRMessage"), 0);
}

void TstCaptions::namesakesStayApart()
{
    // Same name, different sender keys: were entries matched by name, the second sentence would
    // overwrite the first.
    receive("kx-1", "Sam", caption(QStringLiteral("first Sam speaks"), QStringLiteral("original"), 1));
    receive("kx-2", "Sam", caption(QStringLiteral("second Sam speaks"), QStringLiteral("original"), 1));
    QCOMPARE(texts(m_dlg->originals()), QStringLiteral("Sam|first Sam speaks|;Sam|second Sam speaks|"));
    // The interim text joins the entry of its own sender and leaves both the finished sentence and
    // the entry's place in the list untouched.
    receive("kx-1", "Sam", caption(QStringLiteral("and goes on"), QStringLiteral("original"), 0));
    QCOMPARE(texts(m_dlg->originals()), QStringLiteral("Sam|first Sam speaks|and goes on;Sam|second Sam speaks|"));
    // A third speaker pushes out the oldest, whatever time it had left.
    receive("kx-3", "Kim", caption(QStringLiteral("third voice"), QStringLiteral("original"), 1));
    QCOMPARE(texts(m_dlg->originals()), QStringLiteral("Sam|second Sam speaks|;Kim|third voice|"));
}

// Each row breaks one condition a received caption has to meet: some text, a sender name, a body
// that parses, a body at all.
void TstCaptions::receivedCaptionsThatShowNothing_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty text") << QByteArray("Alice") << caption(QString(), QStringLiteral("original"), 1);
    QTest::newRow("no sender name") << QByteArray() << caption(QStringLiteral("hi"), QStringLiteral("original"), 1);
    QTest::newRow("not json") << QByteArray("Alice") << QByteArray("{\"text\": \"hi\", ");
    QTest::newRow("empty content") << QByteArray("Alice") << QByteArray();
}

void TstCaptions::receivedCaptionsThatShowNothing()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QSignalSpy shown(m_dlg, &OCRTextDlg::signalShowOCRMessage);
    receive("kx-9", name.toStdString(), content);
    // Zero can be checked at once because receive() delivers synchronously; there is no late event
    // that could still arrive.
    QCOMPARE(shown.count(), 0);
    QVERIFY(m_dlg->originals().isEmpty() && m_dlg->translations().isEmpty());
}

void TstCaptions::withoutJoinedSessionNothingShownOrSent()
{
    // Only the flag is cleared; the engines stay connected and keep delivering recognition events.
    // It is set again below because the tests that follow need a joined session.
    g_eLoginManager.m_bJoinedConversation = false;
    QSignalSpy shown(m_dlg, &OCRTextDlg::signalShowOCRMessage);
    // Within this test the name texts means this spy and hides the helper function. Both spies
    // watch the manager, so they show that the events did occur and that the zero counts below are
    // not simply early.
    QSignalSpy texts(CZVSdkManager::instance(), &CZVSdkManager::eventAudioOcrText);
    QSignalSpy translations(CZVSdkManager::instance(), &CZVSdkManager::eventAudioOcrTrans);
    QVERIFY(zvsdkTestControl(g_engine)->script("", "caption", "Nobody hears this"));
    QVERIFY(zvsdkTestControl(g_engine)->script("", "translation", R"({"dst": "Personne"})"));
    // Every recognition event has reached the overlay (interim, interim, final; one translation).
    QTRY_COMPARE(texts.count(), 3);
    QTRY_COMPARE(translations.count(), 1);
    g_eLoginManager.m_bJoinedConversation = true;
    QCOMPARE(shown.count(), 0);
    QVERIFY(m_dlg->originals().isEmpty() && m_dlg->translations().isEmpty());
    QCOMPARE(m_kx->callCount("sendOCRMessage"), 0);
}

void TstCaptions::entriesAgeOutAndTheOverlayHides()
{
    QWidget parent;
    parent.resize(900, 600);
    parent.show();
    // The overlay follows its parent's visibility, so the test needs a parent that it can show and
    // hide. Reparenting hides a widget, which is why showPrompt() comes afterwards.
    m_dlg->setParent(&parent, Qt::Tool | Qt::FramelessWindowHint);
    receive("kx-1", "Alice", caption(QStringLiteral("short lived"), QStringLiteral("original"), 1));
    receive("kx-2", "Bob", caption(QStringLiteral("longer lived"), QStringLiteral("translated"), 1));
    m_dlg->showPrompt();
    QVERIFY(m_dlg->isActive() && m_dlg->isVisible());
    QSignalSpy hidden(m_dlg, &OCRTextDlg::signalHideOCRMessage);
    // 4 s of 50 ms ticks: the original is gone, the translation (8 s) still shows.
    for (int i = 0; i < 82; ++i)
        m_dlg->slot_timeout();
    // 82 ticks make 4.1 s, just past the 4 s of an original, leaving the translation about 3.9 s.
    QVERIFY(m_dlg->originals().isEmpty());
    QCOMPARE(m_dlg->translations().size(), 1);
    QVERIFY(m_dlg->isVisible());
    QCOMPARE(hidden.count(), 0);
    // An update restarts its time.
    receive("kx-2", "Bob", caption(QStringLiteral("more"), QStringLiteral("translated"), 1));
    QCOMPARE(m_dlg->translations().at(0).remainingSeconds, 8.0);
    QVERIFY(ageOut(m_dlg));
    // One hide signal for the whole overlay, sent when the last entry goes; the original's earlier
    // expiry did not send any.
    QCOMPARE(hidden.count(), 1);
    QVERIFY(!m_dlg->isVisible());

    // While the parent is hidden the overlay stays hidden, though its captions keep ageing.
    parent.hide();
    receive("kx-1", "Alice", caption(QStringLiteral("unseen"), QStringLiteral("original"), 1));
    m_dlg->showPrompt();
    // Active means that captions are still held and ageing, visible that they are on screen; with
    // a hidden parent the first holds without the second.
    QVERIFY(m_dlg->isActive() && !m_dlg->isVisible());
    QVERIFY(ageOut(m_dlg));
    // The parent lives on the stack and would delete the shared overlay as its child at the end of
    // this test, so the overlay is detached first.
    m_dlg->setParent(nullptr);
}

void TstCaptions::merging()
{
    // The merge works on a plain list passed in, so no overlay state is involved. The sequence
    // follows one speaker through a finished sentence, two interim results and the next finished
    // sentence.
    QVector<OCRTextItem> list;
    OCRTextDlg::mergeOcrTextItem(list, OCRTextDlg::makeOcrTextItem("a", "A", "one.", true, false));
    OCRTextDlg::mergeOcrTextItem(list, OCRTextDlg::makeOcrTextItem("a", "A", "two", false, false));
    QCOMPARE(texts(list), QStringLiteral("A|one.|two"));
    // Interim text replaces the earlier interim text rather than being appended: "two" becomes
    // "two more", while "one." stays as the last finished sentence.
    OCRTextDlg::mergeOcrTextItem(list, OCRTextDlg::makeOcrTextItem("a", "A", "two more", false, false));
    QCOMPARE(texts(list), QStringLiteral("A|one.|two more"));
    OCRTextDlg::mergeOcrTextItem(list, OCRTextDlg::makeOcrTextItem("a", "A renamed", "two more words.", true, false));
    // A final text replaces the previous one, clears the interim field and takes over the sender's
    // new name.
    QCOMPARE(texts(list), QStringLiteral("A renamed|two more words.|"));
    QCOMPARE(list.at(0).remainingSeconds, 4.0);
    // An entry without a key never takes updates of another keyless entry.
    OCRTextDlg::mergeOcrTextItem(list, OCRTextDlg::makeOcrTextItem(QString(), "X", "x", true, false));
    OCRTextDlg::mergeOcrTextItem(list, OCRTextDlg::makeOcrTextItem(QString(), "Y", "y", true, false));
    // Speaker "A" is gone because the list keeps two entries: X made it two, Y pushed out the
    // oldest. Had Y been merged into X, the renamed entry would still be here.
    QCOMPARE(texts(list), QStringLiteral("X|x|;Y|y|"));
}

// An empty expected list means that the exact split depends on the font, so only the general rules
// in wrapping() apply to that row.
void TstCaptions::wrapping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("chars");
    QTest::addColumn<QStringList>("lines");
    // avail is given in characters of a fixed-width font.
    QTest::newRow("fits") << "hello world" << 20 << QStringList{"hello world"};
    // "hello " takes 6 of the 10 columns and "wonderful" needs 9, so the whole word moves down;
    // the space stays at the end of the first line.
    QTest::newRow("word moves down") << "hello wonderful" << 10 << QStringList{"hello ", "wonderful"};
    QTest::newRow("ampersand breaks") << "final.&interim" << 40 << QStringList{"final.", "interim"};
    QTest::newRow("leading ampersand dropped") << "&&text" << 40 << QStringList{"text"};
    QTest::newRow("long word breaks at the letter") << "abcdefghijkl" << 5 << QStringList{"abcde", "fghij", "kl"};
    QTest::newRow("digits break anywhere") << "1234567890" << 4 << QStringList{"1234", "5678", "90"};
    QTest::newRow("ideographs break anywhere") << QString::fromUtf8("大家早上好今天") << 6 << QStringList();
}

void TstCaptions::wrapping()
{
    QFETCH(QString, text);
    QFETCH(int, chars);
    QFETCH(QStringList, lines);
    // The font may not be installed, so the style hint asks for another fixed-width one. The
    // expected splits need every Latin letter and digit to be as wide as the "m" used for the
    // limit.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(18);
    const QFontMetrics metrics(font);
    const int avail = metrics.horizontalAdvance(QLatin1Char('m')) * chars;
    const QStringList wrapped = OCRTextDlg::wrapText(text, metrics, avail);
    if (!lines.isEmpty())
        QCOMPARE(wrapped, lines);
    // Whatever the font: nothing lost but the "&", no line wider than allowed (one character allowed to stand
    // alone), no empty line.
    QCOMPARE(wrapped.join(QString()), QString(text).remove(QLatin1Char('&')));
    for (const QString &line : wrapped) {
        QVERIFY(!line.isEmpty());
        QVERIFY(line.size() == 1 || metrics.horizontalAdvance(line) <= avail);
    }
    // Seven ideographs, each at least as wide as an "m", can't fit into six columns, so at least
    // two lines must come out.
    if (lines.isEmpty())
        QVERIFY(wrapped.size() >= 2);
}

void TstCaptions::placementOverItsParent()
{
    QWidget parent;
    parent.setGeometry(50, 60, 900, 700);
    parent.show();
    // The parent must really be on screen before its global origin is read, as the window system
    // may still move it.
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    m_dlg->setParent(&parent, Qt::Tool | Qt::FramelessWindowHint);
    m_dlg->m_nBottomOffset = 72;
    m_dlg->updatePosition();
    // The overlay is 600 by 500 in a parent of 900 by 700, which leaves (900 - 600) / 2 = 150 at
    // the sides and (700 - 500) / 2 = 100 above. The bottom offset of 72 plays no part in this
    // result.
    QCOMPARE(m_dlg->size(), QSize(600, 500));
    const QPoint origin = parent.mapToGlobal(QPoint(0, 0));
    // No meeting window exists here: the overlay is centred vertically, and asking did not create one.
    QCOMPARE(m_dlg->pos(), QPoint(origin.x() + 150, origin.y() + 100));
    QVERIFY(!CLayoutBackgroundDlg::existingInstance());
    // Detaching protects the shared overlay from being deleted with the stack parent, and also
    // sets up the last check: without a parent, updatePosition() leaves the position alone.
    m_dlg->setParent(nullptr);
    const QPoint before = m_dlg->pos();
    m_dlg->updatePosition();
    QCOMPARE(m_dlg->pos(), before);
}

// The Q_OBJECT class is defined in this .cpp, so its generated moc code has to be included here,
// after the class.
QTEST_MAIN(TstCaptions)
#include "tst_captions.moc"
