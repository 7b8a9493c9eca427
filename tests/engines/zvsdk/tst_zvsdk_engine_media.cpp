/*
 * Checks what the engine hands out as media: picture buffers lent to the client, pictures it
 * paints itself into window handles, and devices, volumes and audio files. The tests call
 * m_engine, read events, layouts and frames back from m_rec, and use m_ctl to move time on, act
 * for other participants and look at the engine's state. Events, frames and paintings are read
 * after m_ctl->advance() or waitIdle() has let them happen. A frame taken from m_rec stays on loan
 * until releaseFrame(), and its data may be read up to then.
 */
#include "tst_zvsdk_engine.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

using namespace zv::engine;

// Media: delivered frames, engine-drawn windows, devices and volumes.

void TstZvsdkEngine::framesInBothFormats_data()
{
    QTest::addColumn<int>("format");
    // Twice the bytes per pixel, which keeps the 1.5 bytes of I420 a whole number. A 640 by 360
    // picture is then 640 * 360 * 3 / 2 = 345600 bytes, and in BGRA 640 * 360 * 8 / 2 = 921600.
    QTest::addColumn<int>("bytesPerPixelx2");
    QTest::newRow("I420") << int(ZV_PIX_FMT_YUV420P) << 3;
    QTest::newRow("BGRA") << int(ZV_PIX_FMT_BGRA32) << 8;
}

// Follows the buffers through a whole loan: taken from the recorder, kept past the end of the
// call, handed back, then lent again in a second call. The frames taken in the first call are
// gathered in one vector, because the outstanding count reaches zero only once each of them has
// gone back.
void TstZvsdkEngine::framesInBothFormats()
{
    QFETCH(int, format);
    QFETCH(int, bytesPerPixelx2);
    QCOMPARE(m_engine->enableVideoRender(1, 1, 1, 1, 1, format), 0);
    QCOMPARE(m_engine->enableVideoRender(1, 0, 1, 1, 1, format), 0);
    QCOMPARE(m_engine->enableVideoRender(2, 1, 1, 1, 1, format), 0);
    // An unknown format is refused with 3 and leaves the earlier setting standing, as the format
    // check on the frames below shows.
    QCOMPARE(m_engine->enableVideoRender(1, 1, 1, 1, 1, 7), 3);
    ZVVideoCapacity capacity;
    // Set before login, the limit still holds for the call joined later.
    capacity.max_streams = 3;
    capacity.max_vsize.width = 640;
    capacity.max_vsize.height = 360;
    QCOMPARE(m_engine->setRecvVideoCapacity(capacity), 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->advance(1000));

    std::vector<ZVFrame> frames = m_rec->takeFrames();
    std::map<int, int> perStream; // 600 local, 601 content, else stream index
    for (const ZVFrame &f : frames) {
        QCOMPARE(int(f.pixFmt), format);
        QVERIFY(f.data != nullptr);
        QCOMPARE(f.dataLength, f.size.width * f.size.height * bytesPerPixelx2 / 2);
        const int key = !f.isRemote ? 600 : f.streamType == ZV_STREAM_CONTENT ? 601 : f.streamIndex;
        // The size limit concerns received streams, so the local picture is not held to it.
        if (key != 600) {
            QCOMPARE(f.size.width, 640);
            QCOMPARE(f.size.height, 360);
        }
        ++perStream[key];
    }
    QCOMPARE(perStream.size(), size_t(4)); // local and the three streams the capacity allows
    for (const auto &s : perStream)
        QVERIFY2(s.second >= 28 && s.second <= 31, qPrintable(QString::number(s.second))); // about 30 a second
    // Taking frames from the recorder does not end their loan, so each one still counts as
    // outstanding.
    QCOMPARE(m_ctl->framesOutstanding(), int(frames.size()));

    // Content from a participant comes on its own stream.
    QVERIFY(m_ctl->script("P2", "share"));
    QVERIFY(m_ctl->advance(100));
    std::vector<ZVFrame> more = m_rec->takeFrames();
    // The shared content comes at 1920 by 1080, past the 640 by 360 that limits the camera
    // streams.
    QVERIFY(std::any_of(more.begin(), more.end(), [](const ZVFrame &f) {
        return f.streamType == ZV_STREAM_CONTENT && f.size.width == 1920 && f.size.height == 1080;
    }));
    frames.insert(frames.end(), more.begin(), more.end());

    // A participant who stops their camera: their stream carries their still picture, a few times a second, in
    // place of the moving one (the viewers' last frame would stay).
    int p2 = -1;
    // The position of a site in the layout is also the index of its stream, so finding device 12
    // gives the streamIndex to filter by. It stays -1 if the layout lacks that device.
    const ZVLayoutIndication layout = m_rec->lastLayout();
    for (int i = 0; i < layout.sites_size; ++i)
        p2 = layout.sites[i].device_id == 12 ? i : p2;
    QVERIFY(p2 >= 0);
    QVERIFY(m_ctl->script("P2", "videoMute"));
    QVERIFY(m_ctl->advance(100));
    // Frames of the moving picture may still be among these first 100 ms. They are taken out
    // separately, so that the second that follows holds only the still picture.
    more = m_rec->takeFrames();
    frames.insert(frames.end(), more.begin(), more.end());
    QVERIFY(m_ctl->advance(1000));
    more = m_rec->takeFrames();
    frames.insert(frames.end(), more.begin(), more.end());
    // These point into more, which must stay unchanged until the comparison is done. The buffers
    // are still on loan, which keeps the pixels in place.
    std::vector<const ZVFrame *> stills;
    for (const ZVFrame &f : more)
        if (f.isRemote && f.streamType == ZV_STREAM_VIDEO && f.streamIndex == p2)
            stills.push_back(&f);
    QVERIFY2(stills.size() >= 3 && stills.size() <= 5, qPrintable(QString::number(stills.size())));
    // The lengths are compared first, because memcmp reads the first still's length from both
    // buffers.
    QCOMPARE(stills.front()->dataLength, stills.back()->dataLength);
    QVERIFY(std::memcmp(stills.front()->data, stills.back()->data, size_t(stills.front()->dataLength)) == 0);

    // Every frame goes back once; a second hand-back and a foreign frame are errors.
    QCOMPARE(m_engine->leaveConference(), 0);
    // The call ends while the frames are still on loan. The loans outlive it, and the hand-backs
    // below must succeed.
    QVERIFY(m_ctl->advance(1000));
    QVERIFY(m_rec->takeFrames().empty()); // none after the call
    for (ZVFrame &f : frames)
        QCOMPARE(m_engine->releaseFrame(f), 0);
    QCOMPARE(m_ctl->framesOutstanding(), 0);
    QCOMPARE(m_engine->releaseFrame(frames.front()), 6);
    // A buffer lent out again no longer answers to an old copy of its frame.
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->advance(100));
    std::vector<ZVFrame> again = m_rec->takeFrames();
    // Finds a new frame in a buffer used before by comparing data pointers, which works because
    // releaseFrame() leaves the pointer in the old copies.
    const auto reused = std::find_if(again.begin(), again.end(), [&](const ZVFrame &f) {
        return std::any_of(frames.begin(), frames.end(), [&](const ZVFrame &old) { return old.data == f.data; });
    });
    QVERIFY(reused != again.end());
    for (const ZVFrame &old : frames)
        if (old.data == reused->data) {
            ZVFrame stale = old;
            // 7 tells an outdated copy of a lent buffer apart from 6, a buffer not on loan. The
            // refusal must not end the new loan, which the loop below still returns with 0.
            QCOMPARE(m_engine->releaseFrame(stale), 7);
            break;
        }
    for (ZVFrame &f : again)
        QCOMPARE(m_engine->releaseFrame(f), 0);
    QCOMPARE(m_ctl->framesOutstanding(), 0);
    // A frame that was never lent gets the same 6 as a second hand-back.
    ZVFrame foreign;
    QCOMPARE(m_engine->releaseFrame(foreign), 6);
}

// With windows set, the engine paints instead of delivering frames. The handles serve as keys by
// which lastDrawn() finds the latest picture and the number of paintings, so they only need to
// differ from each other.
void TstZvsdkEngine::engineDrawnWindows()
{
    // Made-up handles, as an offscreen platform gives: nothing reaches a screen, every paint is recorded.
    std::vector<void *> cells;
    for (uintptr_t i = 0; i < 25; ++i)
        cells.push_back(reinterpret_cast<void *>(0x5000 + i));
    void *local = reinterpret_cast<void *>(0x6000);
    QCOMPARE(m_engine->setRemoteVideoWindow(cells.data(), unsigned(cells.size())), 0);
    // The refused call leaves the 25 cells registered before it in place, since the sites below
    // are still drawn there.
    QCOMPARE(m_engine->setRemoteVideoWindow(nullptr, 3), 3);
    QCOMPARE(m_engine->setLocalVideoWindow(local), 0);
    QVERIFY(loginAlice());
    QCOMPARE(m_engine->joinConference("1001", 1, "Me", nullptr, "", 0), 0);
    QVERIFY(m_ctl->advance(100));
    const ZVLayoutIndication layout = m_rec->lastLayout();
    // Six sites fill cells 0 to 5 in layout order, so lastDrawn() has nothing to return for cell
    // 10 further down.
    QCOMPARE(layout.sites_size, 6);
    for (int i = 0; i < layout.sites_size; ++i) {
        QCOMPARE(layout.sites[i].window, cells[size_t(i)]); // each site names the cell it is drawn into
        zvsim::DrawnPicture drawn;
        QVERIFY(m_ctl->lastDrawn(cells[size_t(i)], drawn));
        QCOMPARE(drawn.deviceId, layout.sites[i].device_id);
        QCOMPARE(QString::fromStdString(drawn.name), QString(layout.sites[i].name));
        QVERIFY(drawn.draws >= 1);
    }
    zvsim::DrawnPicture drawn;
    QVERIFY(!m_ctl->lastDrawn(cells[10], drawn)); // no site there
    QVERIFY(m_ctl->lastDrawn(local, drawn));
    QCOMPARE(drawn.name, std::string("Me"));
    QVERIFY(m_rec->takeFrames().empty()); // engine-drawn: no frames delivered

    // A pin changes what cell 0 shows; a repaint draws at once, without time passing.
    ZVPageSetting pin;
    pin.type = 1;
    pin.deviceIds[0] = 14;
    QCOMPARE(m_engine->setPageSetting(pin), 0);
    QVERIFY(m_ctl->waitIdle());
    QVERIFY(m_ctl->lastDrawn(cells[0], drawn));
    // The count is read once the pin has settled. Only waitIdle() runs between here and the next
    // reading, so no timed painting can slip in and the repaint accounts for exactly one more.
    const int before = drawn.draws;
    QCOMPARE(m_engine->repaintVideo(), 0);
    QVERIFY(m_ctl->waitIdle());
    QVERIFY(m_ctl->lastDrawn(cells[0], drawn));
    QCOMPARE(drawn.draws, before + 1);
    QCOMPARE(drawn.deviceId, uint64_t(14));

    // Share thumbnails are drawn into their container while registered, about once a second.
    IZVContentSourceInfoCollection *sources = m_engine->getContentSourceList();
    QVERIFY(sources && sources->count() >= 1);
    ZVContentSourceInfo screen;
    QCOMPARE(sources->item(0, screen), 0);
    // item() has already filled in the source, so the list can be released before the source is
    // used to register.
    sources->release();
    void *box = reinterpret_cast<void *>(0x7000);
    ZVThumbnail thumbnail;
    // An area 0 wide is refused, and the same container can still be registered right after.
    QVERIFY(m_engine->registerContentSourceThumbnailContainer(screen, box, 0, 0, 0, 90, &thumbnail) != 0);
    QCOMPARE(m_engine->registerContentSourceThumbnailContainer(screen, box, 4, 4, 160, 90, &thumbnail), 0);
    QVERIFY(m_ctl->waitIdle());
    QVERIFY(m_ctl->lastDrawn(box, drawn));
    QCOMPARE(drawn.width, 160);
    QCOMPARE(drawn.height, 90);
    QVERIFY(m_ctl->advance(2000));
    QVERIFY(m_ctl->lastDrawn(box, drawn));
    // One painting on registration and one for each of the 2 seconds make 3. After unregistering,
    // the last picture stays readable but the count no longer grows.
    QCOMPARE(drawn.draws, 3);
    QCOMPARE(m_engine->unregisterContentSourceThumbnailContainer(&thumbnail), 0);
    QVERIFY(m_ctl->advance(2000));
    QVERIFY(m_ctl->lastDrawn(box, drawn));
    QCOMPARE(drawn.draws, 3);
}

// The steps up to the events() comparison add to one list that is compared as a whole. A step
// inserted before it that raises an event must also be entered there, in its place.
void TstZvsdkEngine::devicesAndVolumes()
{
    IZVDeviceCollection *mics = m_engine->getDevices(ZV_DEVICE_MICROPHONE);
    QVERIFY(mics);
    QCOMPARE(mics->count(), 2);
    ZVDevice first, second;
    QCOMPARE(mics->item(0, first), 0);
    QCOMPARE(mics->item(1, second), 0);
    // Index 2 is past the end of two devices. The failed call must leave the second device as it
    // was read, because its id is used below.
    QVERIFY(mics->item(2, second) != 0);
    mics->release();
    QCOMPARE(QString(first.name), QStringLiteral("System Default Microphone"));
    QVERIFY(std::strlen(first.desc) > 0); // the real device behind the alias
    // An unknown type gives null, not an empty list.
    QVERIFY(m_engine->getDevices(static_cast<ZV_DEVICE_TYPE>(9)) == nullptr);

    QCOMPARE(m_engine->setDevice(ZV_DEVICE_MICROPHONE, unsigned(second.id)), 0);
    // The refused id leaves the earlier choice current, which getDevice() confirms.
    QVERIFY(m_engine->setDevice(ZV_DEVICE_MICROPHONE, 0xFFFFFFFFu) != 0);
    ZVDevice current;
    QCOMPARE(m_engine->getDevice(ZV_DEVICE_MICROPHONE, current), 0);
    QCOMPARE(current.id, second.id);

    const int plugged = m_ctl->hotPlug(ZV_DEVICE_CAMERA, "USB Camera", true);
    QVERIFY(plugged > 0);
    // Unplugging returns the id of the device removed. It was the current microphone, so the
    // engine falls back to the system default and reports that after the removal.
    QCOMPARE(m_ctl->hotPlug(ZV_DEVICE_MICROPHONE, "Virtual Microphone 1", false), second.id);
    ZVVolume volume;
    volume.mute = 1;
    volume.volume = 0.5f;
    QCOMPARE(m_engine->setVolume(ZV_DEVICE_SPEAKER, volume), 0);
    volume.volume = 2.0f;
    QVERIFY(m_engine->setVolume(ZV_DEVICE_SPEAKER, volume) != 0); // out of range: unchanged
    QCOMPARE(m_engine->getVolume(ZV_DEVICE_SPEAKER).mute, 1);
    QCOMPARE(m_engine->getVolume(ZV_DEVICE_SPEAKER).volume, 0.5f);
    QVERIFY(m_ctl->waitIdle());
    // The refused setDevice() and setVolume() calls leave no trace here: there is a single volume
    // entry.
    QCOMPARE(m_rec->events(), (std::vector<std::string>{"currentDevice:Virtual Microphone 1", "deviceAdded:USB Camera",
                                                        "deviceRemoved:Virtual Microphone 1",
                                                        "currentDevice:System Default Microphone", "volume:1:1"}));

    // An audio file plays for its length.
    const QString wav = m_dir.filePath("tone.wav");
    QFile f(wav);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    QByteArray header("RIFF\0\0\0\0WAVEfmt ", 16);
    header.append(QByteArray(16, '\0'));
    const quint32 byteRate = 16000, dataSize = 8000; // half a second
    // The 32 bytes so far include offset 28, where a WAV file keeps its byte rate. The playing
    // time follows as 8000 / 16000 = 0.5 seconds.
    header.replace(28, 4, reinterpret_cast<const char *>(&byteRate), 4);
    header.append("data", 4);
    header.append(reinterpret_cast<const char *>(&dataSize), 4);
    header.append(QByteArray(int(dataSize), '\0'));
    f.write(header);
    f.close();
    QVERIFY(m_engine->startAudioPlay(0) != 0); // no file yet
    QCOMPARE(m_engine->setAudioFile(wav.toUtf8().constData()), 0);
    QCOMPARE(m_engine->startAudioPlay(0), 0);
    QVERIFY(m_engine->isAudioPlaying());
    // One millisecond short of 500 it must still play, and the next one ends it.
    QVERIFY(m_ctl->advance(499));
    QVERIFY(m_engine->isAudioPlaying());
    QVERIFY(m_ctl->advance(1));
    QVERIFY(!m_engine->isAudioPlaying());

    // What the engine was asked, with its arguments, in order.
    const std::vector<zvsim::CallRecord> calls = m_ctl->calls("setDevice");
    // The refused call is recorded as well, which makes two. Arguments are kept as text, with the
    // device id at index 1.
    QCOMPARE(calls.size(), size_t(2));
    QCOMPARE(calls[0].position, 45);
    QCOMPARE(calls[0].args[1], std::to_string(second.id));
}
