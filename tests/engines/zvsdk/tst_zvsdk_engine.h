#pragma once

#include "eventrecorder.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

// The conference stand-in engine under test: a fresh engine for each test function, over the world that
// tst_zvsdk_engine.cpp installs. The tests live in one source file per concern (accounts, calls, media, services).
class TstZvsdkEngine : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loginMethods_data();
    void loginMethods();
    void domainRefusalTellsAttemptsLeft();
    void twoFactorBySms();
    void twoFactorByPicture();
    void passwordMethods();
    void accountOperations();
    void joinOutcomes_data();
    void joinOutcomes();
    void joinSequenceOrder();
    void meetingLinksNameTheServer_data();
    void meetingLinksNameTheServer();
    void remainingTimeToldAsTheEndNears();
    void waitingRoomThenAdmitted();
    void layoutPagesAndPins();
    void receiveLimitLastsUntilTheNextLayout();
    void framesInBothFormats_data();
    void framesInBothFormats();
    void scriptedParticipants();
    void engineDrawnWindows();
    void meetingExtras();
    void engineLogFile();
    void captionsTransferAndRelogin();
    void anonymousJoin();
    void serverThatDoesNotAnswer();
    void personToPersonCalls();
    void devicesAndVolumes();
    void diagnosticsAndFeedback();
    void embeddingChannel();
    void noEventAfterRelease();
    void concurrentCallers();

private:
    // A fresh engine over the test's world with the given text put in front of its other keys.
    void makeEngine(const QByteArray &firstKeys = QByteArray());
    bool loginAlice();
    std::string transport(const char *plain);

    QTemporaryDir m_dir;
    zv::engine::IZVEngine *m_engine = nullptr;
    zvsim::IZVControl *m_ctl = nullptr;
    std::unique_ptr<EventRecorder> m_rec;
};
