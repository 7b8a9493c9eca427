// The named reads of the engines' numbered fields: text read to the end of a full array with no terminating zero,
// and text written into a record cut at a whole character.
#include "models/engine/cenginerecordfields.h"

#include <QtTest>

#include <cstring>

using zv_app::models::CEngineRecordFields;

class TstEngineRecordFields : public QObject
{
    Q_OBJECT
private slots:
    void fullLengthTextStopsAtTheArrayEnd();
    void subtitleTextIsCutAtAWholeCharacter();
};

void TstEngineRecordFields::fullLengthTextStopsAtTheArrayEnd()
{
    // Filled to the last byte: a read that looked for a zero would run into the next field.
    zv::engine::ZVConferenceSharingInfo info;
    std::memset(info.reservedText6, 'w', sizeof info.reservedText6);
    std::memset(info.allowToShareConfInfo, 'x', sizeof info.allowToShareConfInfo);
    QCOMPARE(CEngineRecordFields::webinarLink(info), QString(int(sizeof info.reservedText6), QLatin1Char('w')));

    zv::engine::ZVMessageOverlay overlay{};
    std::memset(overlay.reservedText1, 'a', sizeof overlay.reservedText1);
    std::memset(overlay.reservedText2, 'b', sizeof overlay.reservedText2);
    QCOMPARE(CEngineRecordFields::overlayTextColor(overlay).size(), int(sizeof overlay.reservedText1));
    QVERIFY(!CEngineRecordFields::overlayTextColor(overlay).contains(QLatin1Char('b')));
}

void TstEngineRecordFields::subtitleTextIsCutAtAWholeCharacter()
{
    zv::engine::ZVSubtitle subtitle;
    // 1024 bytes hold 1023 and the zero; three-byte characters fill 1023 exactly, one more 'a' shifts the cut into a
    // character, which then goes whole.
    const QString wide(341, QChar(0x4E2D));
    CEngineRecordFields::setSubtitleText(subtitle, wide);
    QVERIFY(subtitle.reservedFlag1);
    QCOMPARE(QString::fromUtf8(subtitle.reservedText1), wide);
    CEngineRecordFields::setSubtitleText(subtitle, QLatin1Char('a') + wide);
    QCOMPARE(QString::fromUtf8(subtitle.reservedText1), QLatin1Char('a') + wide.left(340));
    CEngineRecordFields::setSubtitleFontFile(subtitle, QStringLiteral("/opt/fonts/a.ttc"));
    QCOMPARE(QByteArray(subtitle.reservedText2), QByteArray("/opt/fonts/a.ttc"));
}

QTEST_GUILESS_MAIN(TstEngineRecordFields)
#include "tst_enginerecordfields.moc"
